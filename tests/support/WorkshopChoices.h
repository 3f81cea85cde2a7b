#pragma once
// The workshop page's values set up for a test through the workshop's own code: its option
// buttons clicked as the player or the settings read clicks them, and stored values read in as the
// start-up reads them.

#include "manager/base/AppContext.h"
#include "manager/options/SettingsBridge.h"
#include "manager/options/WorkshopModel.h"
#include "manager/shell/settings/SettingsVars.h"
#include "tests/support/TestAppContext.h"

namespace drav {

// One option button of a group clicked on the workshop page (index in the order of its buttons).
inline void ClickWorkshopOption(AppContext& ctx, options::OptionsVars& vars, options::OptionGroup group,
                                int index) {
  options::ContextWorkshopHost host(ctx, WholeStateOf(ctx));
  options::WorkshopModel(ctx, vars, WholeStateOf(ctx), host).ClickOption(group, index);
}

// Stored values read into the workshop: `edit` changes the store's homes, which start as the
// workshop holds its values now.
template <class Edit>
void ReadWorkshopValues(options::OptionsVars& vars, Edit edit) {
  shell::WorkshopValueFields s;
  options::ToSettingsValues(vars, s);
  edit(s);
  options::FromSettings(s, vars);
}

}  // namespace drav
