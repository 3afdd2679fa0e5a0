/*
 * Invokes onClick from click() when the button is interactable, active and enabled; otherwise the
 * click is dropped.
 */
#include "platform/Button.h"

#include "platform/Registry.h"
#include "platform/SceneObject.h"

void Button::click() {
  if (interactable && isActiveAndEnabled()) onClick.invoke();
}

void Button::describe(ClassBuilder<Button>& c) {
  c.field("onClick", &Button::onClick);
  c.field("interactable", &Button::interactable);
}
