// The find bar's searches and replaces that may take long: they go on a slice
// at a time while the window is idle, so that it answers whatever the pattern
// and the page, and Escape stops them.
#include <exception>
#include <new>
#include <wx/app.h>
#include <wx/event.h>
#include <wx/panel.h>

#include "platform/editor.h"
#include "platform/out_of_memory.h"
#include "search/find_bar.h"
#include "search/find_bar_job.h"

namespace {

// How long one slice may keep the window from its other events.
constexpr auto kJobSlice = std::chrono::milliseconds(20);

}  // namespace

void FindBar::StartJob(std::unique_ptr<Job> job) {
  job->revision = editor_.Revision();
  job->generation = generation_;
  job_ = std::move(job);
  JobSlice();
}

void FindBar::JobSlice() {
  job_pending_ = false;
  if (!job_) return;
  // What was searched has changed under it: the search is moot.
  if (!pattern_ || job_->revision != editor_.Revision() || job_->generation != generation_) {
    job_.reset();
    return;
  }
  Guarded(job_->replacing ? "не удалось заменить" : "не удалось найти", [this] {
    const std::string_view text = editor_.ContentView();
    // A job that a quiet machine does at once is done at once on a busy one
    // too, before the keys typed after it (an Escape) come.
    const bool done = search::RunSlice(kJobSlice, [&](search::Clock::time_point deadline) {
      return job_->finding ? job_->finding->Run(*pattern_, text, deadline)
                           : job_->replacing->Run(*pattern_, text, job_->replacement, deadline);
    });
    if (done) {
      FinishJob();
      return;
    }
    if (!job_->said) {
      SetMessage(job_->finding ? "идёт поиск (Esc — прервать)" : "идёт замена (Esc — прервать)", false);
      job_->said = true;
    }
    // The rest when the window is idle again, as the count goes on.
    job_pending_ = true;
    wxWakeUpIdle();
  });
}

void FindBar::FinishJob() {
  const std::unique_ptr<Job> job = std::move(job_);
  if (job->finding) {
    const search::FindResult& found = job->finding->Result();
    if (found.outcome == search::Outcome::kFound) search::SelectMatch(editor_, found.match);
    else if (!Bar->IsShown()) Open(false);  // Ctrl+G with the bar hidden: it comes up to say so
    Report(found, job->direction);
  } else {
    const search::ReplaceResult r = search::PutReplacement(editor_, job->replacing->Result(), scope_);
    if (r.outcome == search::Outcome::kFound) SetMessage("Заменено: " + std::to_string(r.count), false);
    else SayOutcome(r.outcome);
  }
  Refresh();
}

void FindBar::StopJob() {
  const bool replacing = job_ && job_->replacing;
  job_.reset();
  job_pending_ = false;
  SetMessage(replacing ? "замена прервана, текст не изменён" : "поиск прерван", false);
}

void FindBar::OnFormKey(wxKeyEvent& e) {
  if (job_ && e.GetKeyCode() == WXK_ESCAPE && e.GetModifiers() == wxMOD_NONE) StopJob();
  else e.Skip();
}

void FindBar::Guarded(const char* what, const std::function<void()>& command) {
  // Nothing in the text has changed when something throws: the edits go in
  // only once everything they need is made.
  const auto fail = [&](const std::string& why) {
    job_.reset();
    job_pending_ = false;
    SetMessage(what + (": " + why), true);
  };
  try {
    command();
  } catch (const std::bad_alloc&) {
    fail(kOutOfMemory);
  } catch (const std::exception& e) {
    fail(std::string("внутренняя ошибка (") + e.what() + ")");
  } catch (...) {
    fail("внутренняя ошибка");
  }
}
