#pragma once

#include "core/db/Session.h"
#include "stock/inventory/LotesDeCaixas.h"
#include "tests/stock/products/ProductFixture.h"
#include "tests/support/SmtpStandIn.h"

#include <QDate>
#include <QtGlobal>

namespace vx::test {

// A box of flour (product 10) at 4.50, made on 01/04/2026, valid to 01/10/2026.
inline stock::CaixaDoLote CaixaDeFarinha(qint64 lote, qint64 numero, const char *unidades, const QString &obs = {})
{
    stock::CaixaDoLote x;
    x.cditem = 10;
    x.deitem = QStringLiteral("FARINHA");
    x.lote = lote;
    x.caixa = numero;
    x.fabricacao = QDate(2026, 4, 1).startOfDay();
    x.validade = QDate(2026, 10, 1).startOfDay();
    x.unidades = c(unidades);
    x.preco = c("4.5");
    x.obs = obs;
    return x;
}

// Sales order `nrven` of customer `cdcli` (register company 1), total
// `total`, issued at `emissao`, paid "A VISTA" in "DINHEIRO", sold by
// CARLOS; the payment and salesperson rows are written with the first order.
inline void GravarPedidoDeVenda(Session &s, qint64 nrven, qint64 cdcli, const char *total, const QDateTime &emissao)
{
    if (s.scalar(QStringLiteral("SELECT COUNT(*) FROM T_VENDE WHERE CDVEN = 3")).toInt() == 0) {
        s.command(QStringLiteral("INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (1, 'A VISTA')"));
        s.command(QStringLiteral("INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (1, 'DINHEIRO')"));
        s.command(QStringLiteral("INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (3, 'CARLOS')"));
    }
    s.command(QStringLiteral("INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, EMISVEN_V, CDCLI_V, EMPCLI, TOTVEN_V, CDFPG_V, "
                             "CDTPG_V, CDVEN_V) VALUES (?, 1, ?, ?, 1, ?, 1, 1, 3)"),
              {nrven, emissao, cdcli, c(total).toVariant()});
}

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
