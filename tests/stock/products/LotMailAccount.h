#pragma once

#include "stock/inventory/LotesDeCaixas.h"
#include "tests/support/SmtpStandIn.h"

#include <QtGlobal>

namespace vx::test {

// The lot e-mail's account pointed at an SMTP stand-in for as long as it
// lives: server, port, user and CA from the environment, the password saved
// as the setting.
class ContaDeLotesNoSmtp
{
public:
    explicit ContaDeLotesNoSmtp(const SmtpStandIn &smtp)
    {
        qputenv("VENDRIX_LOTES_SMTP", "127.0.0.1");
        qputenv("VENDRIX_LOTES_PORTA", smtp.porta().toUtf8());
        qputenv("VENDRIX_LOTES_USUARIO", "loja@vendrix.example");
        qputenv("VENDRIX_LOTES_CA", smtp.ca().toUtf8());
        senha().save(QStringLiteral("segredo-smtp"));
    }
    ~ContaDeLotesNoSmtp()
    {
        for (const char *v : {"VENDRIX_LOTES_SMTP", "VENDRIX_LOTES_PORTA", "VENDRIX_LOTES_USUARIO", "VENDRIX_LOTES_CA"})
            qunsetenv(v);
        senha().remove();
    }
    ContaDeLotesNoSmtp(const ContaDeLotesNoSmtp &) = delete;
    ContaDeLotesNoSmtp &operator=(const ContaDeLotesNoSmtp &) = delete;

private:
    static const Setting &senha()
    {
        using C = stock::ConfiguracaoDoEmailDeLotes;
        return C::declaration(C::Senha);
    }
};

} // namespace vx::test
