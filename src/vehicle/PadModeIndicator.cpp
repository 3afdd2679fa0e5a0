/*
 * Rewrites the label's text every frame from the current arm layout and the rig's digging flag, so
 * it keeps no state; without a label or rig it does nothing.
 */
#include "vehicle/PadModeIndicator.h"

#include "platform/Registry.h"
#include "platform/Text.h"
#include "vehicle/ArmLayout.h"
#include "vehicle/RearArron.h"

void PadModeIndicator::lateUpdate() {
  if (!refs_.need(*this, label, "label") || !refs_.need(*this, rig, "rig")) return;
  label->text = ArmLayout::layout() == ArmLayout::Keys ? "" : (rig->digging ? Digging : Driving);
}

void PadModeIndicator::describe(ClassBuilder<PadModeIndicator>& c) {
  c.field("rig", &PadModeIndicator::rig).field("label", &PadModeIndicator::label);
}
