// Delivers the codes that confirm an e-mail or password change. The default drops them: a service that
// offers these changes is given a mailer of its own.
#pragma once
#include <string>

namespace Tremvoll::Kestrune::Backend {

class Mailer {
  public:
    virtual ~Mailer() = default;
    virtual void SendCode(const std::string& address, const std::string& subject,
                          const std::string& code) = 0;
};

class NoMailer final : public Mailer {
  public:
    void SendCode(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace Tremvoll::Kestrune::Backend
