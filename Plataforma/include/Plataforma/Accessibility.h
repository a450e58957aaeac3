#pragma once
// The Accessibility interface as the application sees it: whether the process is trusted, the
// system-wide element and each application's element, their attributes (the focused
// application, the focused element, its role), and how long requests wait for an answer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Plataforma/CoreFoundation.h"
#include "Plataforma/PropertyList.h"
#include "Plataforma/QuartzEvents.h"

namespace mac {

// ---- Trust ----------------------------------------------------------------------------------

// Whether the process may use the Accessibility interface (and so watch the keyboard). The
// user may grant or withdraw it at any moment.
bool AXIsProcessTrusted();
// The same; with kAXTrustedCheckOptionPrompt true in `options` and the process not trusted,
// the system also shows its prompt that leads the user to the settings.
inline const std::string kAXTrustedCheckOptionPrompt = "AXTrustedCheckOptionPrompt";
bool AXIsProcessTrustedWithOptions(const PLDictionary& options);

// ---- Elements -------------------------------------------------------------------------------

using AXError = int32_t;
inline constexpr AXError kAXErrorSuccess = 0;
inline constexpr AXError kAXErrorFailure = -25200;
inline constexpr AXError kAXErrorIllegalArgument = -25201;
inline constexpr AXError kAXErrorInvalidUIElement = -25202;
// Messaging failed, or the application is busy or does not answer.
inline constexpr AXError kAXErrorCannotComplete = -25204;
inline constexpr AXError kAXErrorAttributeUnsupported = -25205;
inline constexpr AXError kAXErrorAPIDisabled = -25211;  // the process is not trusted
inline constexpr AXError kAXErrorNoValue = -25212;

// Attribute names.
inline constexpr std::string_view kAXFocusedApplicationAttribute = "AXFocusedApplication";
inline constexpr std::string_view kAXFocusedUIElementAttribute = "AXFocusedUIElement";
inline constexpr std::string_view kAXRoleAttribute = "AXRole";
// The rows selected in a list or an outline (the Finder's file list): an array of elements.
inline constexpr std::string_view kAXSelectedRowsAttribute = "AXSelectedRows";

// An element of the Accessibility tree: the system as a whole, an application, or an element
// inside an application. Opaque; a value whose type identifier is AXUIElementGetTypeID() is one
// (comoTipo<AXUIElementRef>).
class AXUIElement;
using AXUIElementRef = const AXUIElement*;

CFTypeID AXUIElementGetTypeID();
template <>
inline CFTypeID identificadorDoTipo<AXUIElementRef>() {
  return AXUIElementGetTypeID();
}

// The system-wide element, and an application's (Create).
AXUIElementRef AXUIElementCreateSystemWide();
AXUIElementRef AXUIElementCreateApplication(pid_t pid);

// The time-out of requests to this element. Set on the system-wide element, it is the global
// time-out of the calling process; set on another element, it holds for that element only (not
// for other elements equal to it). 0 on the system-wide element restores the default global
// time-out, and on another element makes it use the global one. A negative time-out is an
// illegal argument.
AXError AXUIElementSetMessagingTimeout(AXUIElementRef element, float timeoutInSeconds);
// Reads one attribute into `value` (Copy: the caller owns it; left null on any error);
// kAXErrorCannotComplete when the application does not answer in time.
AXError AXUIElementCopyAttributeValue(AXUIElementRef element, std::string_view attribute,
                                      CFTypeRef* value);
// How many values an array attribute holds (the selected rows of a list), without copying them;
// kAXErrorAttributeUnsupported when the element has no such attribute.
AXError AXUIElementGetAttributeValueCount(AXUIElementRef element, std::string_view attribute,
                                          CFIndex* count);
// The process an element belongs to; kAXErrorIllegalArgument for the system-wide element.
AXError AXUIElementGetPid(AXUIElementRef element, pid_t* pid);

}  // namespace mac
