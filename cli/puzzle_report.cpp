// Running one library puzzle through a method, and formatting the result.
#include "cli/puzzle_report.h"

#include <cstdio>

#include "library/library_file.h"
#include "solvers/search/searches.h"

namespace spandle::cli {

namespace {

// Runs one puzzle through the chosen method and gathers the result in a TPuzzleReport, which
// JsonLine and TextReport then turn into output. SolvePuzzle loads the puzzle by name and hands it
// to SolveSearchPuzzle, which also takes puzzles that need no load. The permutation and recursive
// searches share FromSearch for copying their result; a count fills the report itself, because it
// adds a number of solutions and may end as Stopped. DuplicateReport builds its report without
// running anything.
void FromSearch(const TSearchResult& r, TPuzzleReport& report) {
  report.outcome = r.outcome;
  // The solution and "No solution found" texts are the window's; the report says them in
  // its outcome, so only refusals and analysis messages are carried as messages.
  if (r.outcome == TSearchOutcome::Refused || r.outcome == TSearchOutcome::Invalid ||
      r.outcome == TSearchOutcome::Failed)
    report.message = r.message;
  report.rows = r.board.RowStrings();
  report.steps = r.steps;
  report.elapsedMs = r.elapsedMs;
  report.stopped = r.stopped;
}

}  // namespace

TPuzzleReport DuplicateReport(const std::string& name, const TOptions& options) {
  TPuzzleReport report;
  report.puzzle = name;
  report.method = options.method;
  report.outcome = TSearchOutcome::Invalid;
  report.message = "The puzzle \"" + name +
                   "\" is a duplicate: an earlier section has this name, "
                   "and only that one is loaded.";
  return report;
}

TPuzzleReport SolvePuzzle(const TLibrary& library, const std::string& name, const TOptions& options,
                          TSearchControl& control, const TCountProgressSink& progress) {
  TPuzzleReport report;
  report.puzzle = name;
  report.method = options.method;
  const TLoadResult loaded = library.Load(name);
  // A section that fails to load becomes an Invalid report with the loader's message, no rows and
  // zero steps, so the caller can print it like any other.
  if (!loaded.ok) {
    report.outcome = TSearchOutcome::Invalid;
    report.message = loaded.message;
    return report;
  }
  return SolveSearchPuzzle(name, loaded.puzzle.puzzle, options, control, progress);
}

// The solutions field stays empty for the two searches; TextReport relies on that to tell a count
// with a number from the rest.
TPuzzleReport SolveSearchPuzzle(const std::string& name, const TPuzzle& puzzle,
                                const TOptions& options, TSearchControl& control,
                                const TCountProgressSink& progress) {
  TPuzzleReport report;
  report.puzzle = name;
  report.method = options.method;
  switch (options.method) {
    case TMethod::Permutation: FromSearch(PermutationSearch(puzzle, control), report); break;
    case TMethod::Recursive: FromSearch(RecursiveSearch(puzzle, control), report); break;
    // Nothing runs for these two, so the report keeps its default outcome NoSolution, which here
    // is no verdict on the puzzle.
    case TMethod::Steps:
    case TMethod::Level: break;  // reported by StepsReport
    case TMethod::Count: {
      TCountOptions countOptions;
      countOptions.memoryLimit = static_cast<size_t>(options.memoryLimit);
      countOptions.progress = progress;
      const TCountResult r = CountSolutions(puzzle, options.limit, control, countOptions);
      report.outcome = r.outcome;
      report.message = r.message;
      report.rows = r.first.RowStrings();
      report.steps = r.nodes;
      report.elapsedMs = r.elapsedMs;
      report.stopped = r.stopped;
      // A stopped count has not decided the puzzle, whatever it found so far.
      if (r.stopped && r.outcome != TSearchOutcome::Invalid && r.outcome != TSearchOutcome::Failed)
        report.outcome = TSearchOutcome::Stopped;
      // Tests r.outcome, not report.outcome, so a count just marked Stopped still passes on the
      // number it reached. For Invalid and Failed the number stays unset: TextReport then prints
      // the outcome's name, and JsonLine prints 0.
      if (r.outcome != TSearchOutcome::Invalid && r.outcome != TSearchOutcome::Failed) {
        report.solutions = r.solutions;
        report.complete = r.complete;
      }
      break;
    }
  }
  return report;
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  // Read as unsigned bytes: where char is signed, a byte above 0x7F would be negative and pass the
  // b < 0x20 test below.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  // Writes a byte from 0x80 to 0xFF as two bytes of UTF-8, the top two bits in the first and the
  // low six in the second: 0xE9 becomes 0xC3 0xA9.
  auto latin1 = [&out](unsigned char b) {
    out += static_cast<char>(0xC0 | (b >> 6));
    out += static_cast<char>(0x80 | (b & 0x3F));
  };
  for (size_t i = 0; i < n; ++i) {
    const unsigned char b = s[i];
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\r') {
      out += "\\r";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b < 0x20 || b == 0x7F) {
      // The escape takes six characters and the closing null, so eight bytes are enough.
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\u%04x", b);
      out += esc;
    } else if (b < 0x80) {
      out += static_cast<char>(b);
    } else {
      // Keep a well-formed UTF-8 sequence; take any other byte as a Latin-1 character.
      size_t len = (b >= 0xC2 && b <= 0xDF)   ? 2
                   : (b >= 0xE0 && b <= 0xEF) ? 3
                   : (b >= 0xF0 && b <= 0xF4) ? 4
                                              : 0;
      // The length test comes first, so a sequence cut off by the end of the text is never read
      // past it.
      bool valid = len > 0 && i + len <= n;
      for (size_t k = 1; valid && k < len; ++k) valid = (s[i + k] & 0xC0) == 0x80;
      if (valid) {
        out.append(text, i, len);
        // The loop's own ++i steps over the last byte of the sequence.
        i += len - 1;
      } else {
        // Converts this one byte; those after it are looked at afresh, so a stray lead byte does
        // not swallow the text behind it.
        latin1(b);
      }
    }
  }
  return out + "\"";
}

// Three decimals with trailing zeros dropped, but one digit kept after the point: 12.500 gives
// 12.5 and 3.000 gives 3.0.
static std::string Milliseconds(double ms) {
  char text[48];
  std::snprintf(text, sizeof text, "%.3f", ms);
  std::string s = text;
  while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
  return s;
}

std::string JsonLine(const TPuzzleReport& r) {
  std::string line = "{\"puzzle\": " + JsonString(r.puzzle) + ", \"method\": \"" +
                     MethodName(r.method) + "\", \"outcome\": \"" + OutcomeName(r.outcome) +
                     "\", \"message\": " + JsonString(r.message) + ", \"rows\": [";
  for (size_t i = 0; i < r.rows.size(); ++i) line += (i ? ", " : "") + JsonString(r.rows[i]);
  line +=
      "], \"steps\": " + std::to_string(r.steps) + ", \"elapsed_ms\": " + Milliseconds(r.elapsedMs);
  // An Invalid or Failed count shows 0 solutions with complete false, so a reader must look at the
  // outcome before trusting the 0.
  if (r.method == TMethod::Count) {
    line += ", \"solutions\": " + CountToString(r.solutions.value_or(0)) +
            ", \"complete\": " + (r.complete ? "true" : "false");
  }
  return line + "}";
}

std::string TextReport(const TPuzzleReport& r) {
  std::string text = r.puzzle + " (" + MethodName(r.method) +
                     (r.method == TMethod::Count ? "" : " search") + "): ";
  if (r.method == TMethod::Count && r.solutions) {
    // Compared as text below to choose the wording: a complete count gives "exactly one solution"
    // for 1 and "0 solutions" for 0, an incomplete one "at least 1 solution". The reason in
    // brackets is tested in order: stopped first, then an empty message means the limit, and a
    // message means memory.
    const std::string n = CountToString(*r.solutions);
    text += r.complete ? (n == "1" ? "exactly one solution" : n + " solutions")
                       : "at least " + n + " solution" + (n == "1" ? "" : "s") +
                             (r.stopped           ? " (stopped)"
                              : r.message.empty() ? " (limit reached)"
                                                  : " (memory limit reached)");
  } else {
    text += OutcomeName(r.outcome);
  }
  text += ", " + std::to_string(r.steps) + " steps, " + Milliseconds(r.elapsedMs) + " ms\n";
  if (!r.message.empty()) text += "  " + r.message + "\n";
  if (!r.rows.empty()) {
    // Each cell is drawn as a space and a character, with one more space before the right bar, so
    // a row of 5 cells needs 11 dashes. The first row sets the width for the whole frame.
    const std::string edge = "  +" + std::string(r.rows[0].size() * 2 + 1, '-') + "+\n";
    text += edge;
    for (const std::string& row : r.rows) {
      text += "  |";
      for (char ch : row) {
        text += ' ';
        text += ch == kBlack ? '#' : ch == kBlank ? '_' : ch;
      }
      text += " |\n";
    }
    text += edge;
  }
  return text;
}

}  // namespace spandle::cli
