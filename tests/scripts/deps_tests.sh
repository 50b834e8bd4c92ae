#!/usr/bin/env bash
# scripts/deps.sh with stand-ins for id, sudo and apt-get that write down how they were called: nothing happens
# when every package is installed; as root apt-get runs directly; otherwise through sudo, and without sudo the
# user is told what to install. Everything is made in a temporary folder that is removed at the end.
set -euo pipefail
deps=$1/scripts/deps.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A folder of commands for one case: the real dpkg-query and grep, a fake id saying UID, a recording apt-get, and a
# recording sudo that runs its command when WITH_SUDO is yes.
make_bin() {
  local bin=$work/$1 uid=$2 with_sudo=$3
  mkdir -p "$bin"
  ln -s "$(command -v dpkg-query)" "$bin/dpkg-query"
  ln -s "$(command -v grep)" "$bin/grep"
  ln -s "$(command -v env)" "$bin/env"
  printf '#!/bin/sh\necho %s\n' "$uid" >"$bin/id"
  printf '#!/bin/sh\necho "apt-get $*" >>"%s/calls"\n' "$bin" >"$bin/apt-get"
  if [ "$with_sudo" = yes ]; then
    printf '#!/bin/sh\necho "sudo $*" >>"%s/calls"\nexec "$@"\n' "$bin" >"$bin/sudo"
  fi
  chmod +x "$bin"/*
  echo "$bin"
}

run() {  # run BIN PACKAGE...: the exit code in $code, the output in $out, the recorded calls in $calls
  local bin=$1
  shift
  code=0
  out=$(PATH=$bin /bin/bash "$deps" "$@" 2>&1) || code=$?
  calls=$(cat "$bin/calls" 2>/dev/null || true)
}

missing=kv-no-such-package-for-the-deps-test

bin=$(make_bin installed 1000 no)
run "$bin" bash
[ "$code" -eq 0 ] && [ -z "$out" ] && [ -z "$calls" ] || fail "an installed package: code $code, output '$out', calls '$calls'"

bin=$(make_bin root 0 no)
run "$bin" bash "$missing"
[ "$code" -eq 0 ] || fail "as root: code $code: $out"
[[ $calls == *"apt-get -o DPkg::Lock::Timeout=900 update"* ]] || fail "as root, no apt-get update: '$calls'"
[[ $calls == *"apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends $missing" ]] ||
  fail "as root, apt-get install of only the missing package: '$calls'"
[[ $calls == *sudo* ]] && fail "as root, sudo was called: '$calls'"

bin=$(make_bin user-with-sudo 1000 yes)
run "$bin" "$missing"
[ "$code" -eq 0 ] || fail "with sudo: code $code: $out"
[ "$(grep -c '^sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900' <<<"$calls")" -eq 2 ] ||
  fail "a user with sudo: update and install through sudo: '$calls'"

bin=$(make_bin user-without-sudo 1000 no)
run "$bin" "$missing"
[ "$code" -eq 1 ] || fail "without sudo: code $code"
[[ $out == *"$missing"* && $out == *"as root"* ]] || fail "without sudo, the message: '$out'"
[ -z "$calls" ] || fail "without sudo, apt-get was called: '$calls'"

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo ok
