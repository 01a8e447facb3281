// The plain steps, handed to the run in place of the product's.
#include "reference/PlainSteps.h"

RunSteps PlainRunSteps() noexcept {
    return {LiteralGatherInOrder, LiteralAssignTextRows};
}
