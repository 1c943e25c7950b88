// Taking an object found by name (the find box's Return): what the chart does with it, at the
// chart instant of the last paint and the site, or the one line the box answers instead.
#pragma once
#include <string>

#include "app/state/app_state.h"

enum class FoundOutcome {
    Selected,     // above the horizon: selected as a click on it selects it
    Highlighted,  // a constellation with something of it above the horizon: its figure on the full chart
    Answered,     // nothing changes on the chart; answer says why
};

struct FoundObject {
    FoundOutcome outcome = FoundOutcome::Answered;
    std::wstring answer;  // set when Answered, in the interface language
};

// - A star, a planet or the Moon above the horizon (altitude 0 included) becomes the selection,
//   the very record its hit holds when the last paint drew it; a magnified field that did not draw
//   it returns to the full sky first, and the selection is then the record a full-chart paint
//   would hold.
// - A constellation whose label point or some figure segment is above the horizon: the full chart,
//   the constellation selected with its label point as its direction.
// - Otherwise: "NAME is below the horizon (ALT°)", or for a star that stays below the horizon all
//   day at this latitude "NAME never rises here" (a constellation by its label point); the Sun,
//   which is not drawn, answers where it is; a planet or the Moon outside the planet model's years
//   answers that.
// Requests a repaint and lays the buttons out as the change needs.
FoundObject takeFoundObject(const ObjectRef& ref);

// The answer to a text that matches nothing: "No object of that name".
std::wstring noObjectAnswer();
