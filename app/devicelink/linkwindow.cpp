/*
 * Holds the registered window's pointer, null until registration and never deleted here.
 */
#include "devicelink/linkwindow.h"

namespace ComLink_Utility {
namespace {

LinkWindow* window = nullptr;

}  // namespace

void SetLinkWindow(LinkWindow* w) { window = w; }
LinkWindow* GetLinkWindow() { return window; }

}  // namespace ComLink_Utility
