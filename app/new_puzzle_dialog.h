// TNewPuzzleDialog: the small box that asks what kind of puzzle "New puzzle" makes: the size,
// the rules, the letters, the difficulty, and the puzzle number (the same number with the same
// choices makes the same puzzle again).
#pragma once

#include <QDialog>

#include "generator/generator_settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace spandle {

class TNewPuzzleDialog final : public QDialog {
  Q_OBJECT
 public:
  // Shows `offered` (the last choice, with a fresh number).
  explicit TNewPuzzleDialog(const TGeneratorSettings& offered, QWidget* parent = nullptr);

  // The choice as it stands.
  TGeneratorSettings Settings() const;

  QComboBox* ColumnsBox = nullptr;
  QComboBox* RowsBox = nullptr;
  QComboBox* RulesBox = nullptr;
  QComboBox* LettersBox = nullptr;
  QCheckBox* SurplusBox = nullptr;
  QComboBox* LevelBox = nullptr;
  QLabel* LevelLbl = nullptr;
  QLineEdit* NumberEdit = nullptr;
  QLabel* ProblemLbl = nullptr;
  QPushButton* GenerateBtn = nullptr;

  void accept() override;

 private:
  void CreateFields();
  void LayOut();
  void ShowOffered(const TGeneratorSettings& offered);
  // Says what the chosen level asks of the player, and why the choice cannot be made (if so).
  void ShowChoice();

  std::string word_;  // a word chosen elsewhere is kept as it was offered
};

}  // namespace spandle
