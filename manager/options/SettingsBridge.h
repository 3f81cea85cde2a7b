#pragma once
// The workshop's variables and the settings store's homes of the same values: copied both ways,
// and the store reader's button selections turned into the workshop's option handlers.

#include <string_view>

#include "manager/options/OptionsVars.h"
#include "manager/options/WorkshopModel.h"
#include "manager/shell/settings/WorkshopSettings.h"

namespace drav::options {

// Values read from the store into the workshop's variables (option buttons excepted: those come
// through ClickStoredButton as the reader selects them).
void FromSettings(const drav::shell::WorkshopValueFields& s, OptionsVars& v);
// The workshop's values in the store's homes (the copy's other way); the store's other homes as
// they were in `s`.
void ToSettingsValues(const OptionsVars& v, drav::shell::WorkshopValueFields& s);
// The workshop's values and selected buttons handed to the store, before a save.
void ToSettings(WorkshopModel& model, drav::shell::WorkshopSettings& settings);
// The reader selected the button stored under `key`: runs that option's handler (the start-up
// guard applies while GManagerLoading is -1). False when no workshop button has that key.
bool ClickStoredButton(WorkshopModel& model, std::string_view key);

}  // namespace drav::options
