#pragma once

#include <set>
#include <string>
#include <vector>

namespace Velkor {

// One entry of the credits. Texts are UTF-8; the e-mail address is spelled
// out (" at " for "@", " dot " for ".") to keep it away from address
// harvesters. Tags name the parts of the family the entry worked on, or
// "all" to be listed by every program.
struct Contributor
{
    std::string name;
    std::string email;
    std::string web;
    std::string role;
    std::set<std::string> tags;
};

struct SupportingInstitution
{
    std::string name;
    std::string web;
};

struct Grant
{
    std::string funder;
    std::string number; // may be empty
    std::string title;
};

extern const std::vector<Contributor> authorList;
extern const std::vector<Contributor> thanksList;
extern const std::vector<SupportingInstitution> supportingInstitutions;
extern const std::vector<Grant> grants;

} // namespace Velkor
