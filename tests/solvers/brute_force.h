// A deliberately plain enumerator of a puzzle's solutions for cross-checking the exact solver:
// every filling of the blank cells with the letters to place, each final board checked by
// testing every pair of cells against the rules.
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "puzzle/board.h"
#include "puzzle/rules.h"

namespace spandle::testing {

// The letter set less one copy of each given letter; nothing when a given letter is missing.
inline std::optional<std::string> BruteLettersToPlace(const TBoardrec& board, std::string letters) {
  for (int c = 0; c < board.Cols(); ++c)
    for (int r = 0; r < board.Rows(); ++r) {
      const char ch = board[c][r];
      if (ch == kBlank || ch == kBlack) continue;
      const auto at = letters.find(ch);
      if (at == std::string::npos) return std::nullopt;
      letters.erase(at, 1);
    }
  return letters;
}

// Whether two given letters are tested against each other. The counting schemes take the givens
// as they come: the exact solver's entry has turned away givens that clash before it counts.
enum class TGivenPairs { Tested, Untested };

inline bool BruteValid(const TBoardrec& puzzle, const TBoardrec& board, TRules rules,
                       TGivenPairs givenPairs = TGivenPairs::Tested) {
  for (int c1 = 0; c1 < board.Cols(); ++c1)
    for (int r1 = 0; r1 < board.Rows(); ++r1)
      for (int c2 = 0; c2 < board.Cols(); ++c2)
        for (int r2 = 0; r2 < board.Rows(); ++r2) {
          if (c1 == c2 && r1 == r2) continue;
          const char a = board[c1][r1], b = board[c2][r2];
          if (a == kBlack || b == kBlack) continue;
          const bool twoGivens = puzzle[c1][r1] != kBlank && puzzle[c2][r2] != kBlank;
          if (twoGivens && givenPairs == TGivenPairs::Untested) continue;
          const int dc = std::abs(c1 - c2), dr = std::abs(r1 - r2);
          const int diff = std::abs(static_cast<unsigned char>(a) - static_cast<unsigned char>(b));
          if (rules.ConsecRule && dc <= 1 && dr <= 1 && diff <= 1) return false;
          if (rules.DiagRule && a == b && (dc == 0 || dr == 0 || dc == dr)) return false;
        }
  return true;
}

// Every solution as its rows joined by '/'.
class TBruteForce {
 public:
  TBruteForce(const TBoardrec& puzzle, const std::string& toPlace, TRules rules,
              TGivenPairs givenPairs = TGivenPairs::Tested)
      : puzzle_(puzzle), board_(puzzle), rules_(rules), givenPairs_(givenPairs) {
    for (int c = 0; c < puzzle.Cols(); ++c)
      for (int r = 0; r < puzzle.Rows(); ++r)
        if (puzzle[c][r] == kBlank) blanks_.push_back({c, r});
    if (toPlace.size() > blanks_.size()) return;
    for (char ch : toPlace) ++copies_[ch == kBlank ? kBlack : ch];
    copies_[kBlack] += static_cast<int>(blanks_.size() - toPlace.size());
    Fill(0);
  }
  const std::set<std::string>& Solutions() const { return solutions_; }

  static std::string Key(const TBoardrec& board) {
    std::string key;
    for (const auto& row : board.RowStrings()) key += row + "/";
    return key;
  }

 private:
  // Each cell takes one copy of a kind, kinds counted, so each board comes up exactly once.
  void Fill(size_t i) {
    if (i == blanks_.size()) {
      if (BruteValid(puzzle_, board_, rules_, givenPairs_)) solutions_.insert(Key(board_));
      return;
    }
    for (auto& [ch, left] : copies_) {
      if (left == 0) continue;
      --left;
      board_.at(blanks_[i]) = ch;
      Fill(i + 1);
      ++left;
    }
    board_.at(blanks_[i]) = kBlank;
  }

  TBoardrec puzzle_, board_;
  TRules rules_;
  TGivenPairs givenPairs_;
  std::vector<TPoint> blanks_;
  std::map<char, int> copies_;
  std::set<std::string> solutions_;
};

}  // namespace spandle::testing
