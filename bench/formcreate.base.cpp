// A form's texts at its creation (TBaseTemplateFrm::FormCreate: the records of its class chain
// loaded and merged, then the steps of every component, each step asking the language library
// for its code page anew) against the bare LoadVclStrings call of the same chain, on the built
// language library. The form is synthetic: a dialog on the base form, so its chain is its own
// class, with edits and memos, four records each (500 components and 2000 records, and twice
// that); every design text has its record, so no failure is logged. Both sides are handed the
// same record buffer by the library's test control before each call, so the peer is the part of
// the work that no form can avoid: the records read into a resource set. The allocator keeps the
// memory it is given back (no trim, a fixed mmap threshold), so that neither side measures the
// pages returned to the system and faulted in again at each iteration, which otherwise decides
// the figures by where glibc's dynamic thresholds happen to stand.
#include <malloc.h>

#include <memory>
#include <string>

#include "bench/ratio_main.h"
#include "bridges/dllwrapper.h"
#include "bridges/langclient.h"
#include "components/qvedit.h"
#include "components/qvmemo.h"
#include "forms/basetemplatefrm.h"
#include "outside/wordhoard/wordhoard.h"
#include "platform/module.h"
#include "tests/support/vclrecordbuffer.h"

class TSynthDlg : public TBaseTemplateFrm {
  VCL_CLASS(TSynthDlg, TBaseTemplateFrm)
  using TBaseTemplateFrm::TBaseTemplateFrm;
};

namespace {

// The form with components edits and memos, half each, and the buffer of their records.
struct Synthetic {
  std::unique_ptr<TSynthDlg> form;
  std::string records;
};

Synthetic Make(int components) {
  Synthetic synthetic{std::make_unique<TSynthDlg>(nullptr), {}};
  using testsupport::VclRecord;
  for (int i = 0; i < components; ++i) {
    const std::string name = (i % 2 == 0 ? "Edt" : "Memo") + std::to_string(i);
    vcl::TControl* control = nullptr;
    if (i % 2 == 0) {
      auto* edit = new TQVEdit(synthetic.form.get());
      edit->SetText("text?");
      edit->SetCtrlName("name?");
      synthetic.records +=
          VclRecord(name, "Text", "Text " + name) + VclRecord(name, "CtrlName", "Name " + name);
      control = edit;
    } else {
      auto* memo = new TQVMemo(synthetic.form.get());
      memo->Lines()->SetText("one?\r\ntwo?");
      synthetic.records +=
          VclRecord(name, "Lines.0", "One " + name) + VclRecord(name, "Lines.1", "Two " + name);
      control = memo;
    }
    control->SetName(name);
    control->SetHint("hint?");
    control->SetHelpKeyword("keyword?");
    synthetic.records +=
        VclRecord(name, "Hint", "Hint " + name) + VclRecord(name, "HelpKeyword", "Key " + name);
  }
  return synthetic;
}

void Inject(const std::string& records) {
  static const auto inject = reinterpret_cast<WordhoardTestInjectVclBufferFn*>(
      platform::GetProcAddress(g_LibraryHandles.at(kWordhoardKey), "WordhoardTestInjectVclBuffer"));
  inject(records.data(), static_cast<int>(records.size()));
}

void Load() {
  if (!g_LibraryEntries.empty()) return;
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  ResolveWordhoardFunctions(WORDHOARD_LIBRARY);
}

void FormCreate(benchmark::State& state) {
  Load();
  const Synthetic synthetic = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Inject(synthetic.records);
    synthetic.form->FormCreate(nullptr);
  }
  if (!synthetic.form->ErrorList().empty()) state.SkipWithError("a step failed");
}

void LoadRecords(benchmark::State& state) {
  Load();
  const Synthetic synthetic = Make(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Inject(synthetic.records);
    QVIniPlus records = LoadVclStrings("TSynthDlg");
    benchmark::DoNotOptimize(records);
  }
}

BENCHMARK(FormCreate)->Name("form_create/qv")->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadRecords)->Name("form_create/peer")->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

QV_BENCHMARK_MAIN()
