// The shared search code (src/core/search: paragraph reader, modes and matching, conversion, read-ahead) under
// the names the viewer's code uses.
#pragma once

#include "core/search/file_form.h"
#include "core/search/input_stream.h"
#include "core/search/match.h"
#include "core/search/paragraph.h"
#include "core/search/paragraph_codes.h"
#include "core/search/read_ahead.h"

namespace viewer {

using search::FileForm;
using search::settle_form;

using search::InputStream;
using search::kInputBufferBytes;
using search::stream_close;
using search::stream_fill;
using search::stream_open;
using search::stream_position;
using search::stream_read;
using search::stream_seek;
using search::stream_seek_end;
using search::stream_seek_relative;

using search::find_paragraph_end;
using search::kParagraphBytes;
using search::LineEnds;
using search::ParagraphEnd;
using search::read_paragraph;
using search::split_paragraphs;

using search::CodeSpan;
using search::codes_match;
using search::search_pattern;
using search::SearchMode;

using search::byte_order_mark_bytes;
using search::convert_bytes;
using search::kCodeBufferBytes;

using search::ahead_workers;
using search::AheadBatch;
using search::AheadParagraph;
using search::AheadRun;
using search::AheadSink;
using search::MatchRule;
using search::ReadAhead;
using search::SearchAhead;

}  // namespace viewer
