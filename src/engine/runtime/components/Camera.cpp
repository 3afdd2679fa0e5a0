/*
 * Registers the camera's fov, near and far under those names.
 */
#include "platform/Camera.h"

#include "platform/Registry.h"

void Camera::describe(ClassBuilder<Camera>& c) {
  c.field("fov", &Camera::fov);
  c.field("near", &Camera::near);
  c.field("far", &Camera::far);
}
