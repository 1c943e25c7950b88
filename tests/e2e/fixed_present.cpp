// Linked only into test builds of the programs: the present instant is fixed, so that the
// window's page can be compared pixel for pixel with the companion's render of the same instant.
#include "sky/clock.h"

namespace {

const bool presentFixed = (fixPresentInstant(ORLENDIS_FIXED_PRESENT), true);

}  // namespace
