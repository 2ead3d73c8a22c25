#pragma once

#include "Contributors.h"

#include <QString>
#include <QUrl>

#include <set>
#include <string>

// The pieces of text the About dialog is made of.
namespace Velkor::AboutRows {

// The spelled-out address with " at " and " dot " turned back into "@" and ".".
QString emailAddress(const std::string& spelled);
// The help page's address as shown to users: no scheme, user or final slash.
QString helpLinkText(const QUrl& helpUrl);
// Whether a program listing these tags credits the contributor: a tag in
// common (exact comparison), or the contributor is tagged "all".
bool isListed(const Contributor& contributor, const std::set<std::string>& tags);

QString contributorRow(const Contributor& contributor);
QString institutionRow(const SupportingInstitution& institution);
QString grantRow(const Grant& grant);

} // namespace Velkor::AboutRows
