// A long job that fails (no thread for it, here) is reported in a message box; the window stays
// up with its commands unlocked, captions restored and the puzzle as it was.
#include <system_error>

#include "solvers/jobs/job_runner.h"
#include "texts.h"
#include "window_fixture.h"

namespace spandle::testing {
namespace {

TEST_F(WindowTest, AJobWithoutAThreadIsReportedAndTheWindowCarriesOn) {
  form->SetJobSpawner([](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  });
  struct Case {
    QPushButton* button;
    const char* caption;
  };
  const Case cases[] = {{form->PermuteBtn, texts::kPermuteCaption},
                        {form->RecurseBtn, texts::kRecurseCaption},
                        {form->CheckBtn, texts::kCheckCaption},
                        {form->HintBtn, texts::kHintCaption},
                        {form->InstantBtn, texts::kInstantCaption}};
  for (const Case& c : cases) {
    const std::string what = c.caption;
    dialogs->messages.clear();
    Click(c.button);
    ASSERT_TRUE(WaitForSearch(5000)) << what;
    EXPECT_EQ(dialogs->messages, std::vector<std::string>{kNoThreadMessage}) << what;
    EXPECT_EQ(c.button->text().toStdString(), c.caption) << what;
    EXPECT_EQ(Rows(), kDefaultRows) << what;
    EXPECT_EQ(form->Mode(), TMode::Play) << what;
    EXPECT_TRUE(form->RestartBtn->isEnabled()) << what;
    EXPECT_TRUE(form->StringGrid1->isEnabled()) << what;
    EXPECT_TRUE(form->HintBtn->isEnabled()) << what;
  }
  // With threads back, the same window searches as ever.
  form->SetJobSpawner({});
  dialogs->messages.clear();
  Click(form->RecurseBtn);
  ASSERT_TRUE(WaitForSearch());
  EXPECT_EQ(Rows(), kDefaultSolution);
}

}  // namespace
}  // namespace spandle::testing
