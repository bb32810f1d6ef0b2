// ctlTab as seen by assistive technologies: a page tab list whose children are the tabs,
// named by their texts, the selected one marked, each with a press action that selects it.
#pragma once

namespace tabstrip {

// Registers the strip's accessibility factory with Qt; safe to call any number of times.
void installAccessibleFactory();

} // namespace tabstrip
