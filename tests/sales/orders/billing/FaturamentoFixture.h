#pragma once

#include "core/util/Currency.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace vx::test {

// A shop of two companies with some sixty orders, kept as plain records
// too, so that every report's figures can be worked out here by hand:
// orders alternate between the companies; a tenth of the orders is
// cancelled, a tenth held but restricted, a tenth open; some orders carry
// returned lines, some were grouped into orders 3000 (company 1, discount
// 10 of 100) and 3001 (company 2, products total 0); two exchange orders
// return goods in each company. Salesperson 4 stays out of the billing,
// 5 is inactive.
class FaturamentoTest : public BancoAtualizadoTest
{
protected:
    void semear() override;

    struct Linha
    {
        qint64 cditem;
        int qtde;
        Currency preco, perdes, precmin;
        int cdven;
        QString st;
    };
    struct Pedido
    {
        qint64 nrven;
        int cdemp;
        qint64 cdcli;
        int cdven;
        QString status, restringe;
        QDateTime emissao, efetivado;
        QList<Linha> linhas;
        Currency vdesc, totpro, totven;
        qint64 agrupadoEm = 0;
        int indicador = 0;
    };
    struct Cliente
    {
        qint64 cdcli;
        QString nome, cidade, bairro;
        int vendedor;
    };

    static Currency m(const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); }
    // Effective or restricted, never cancelled.
    static bool conta(const Pedido &p) { return (p.status == u"E" || p.restringe == u"S") && p.status != u"C"; }
    // The order's total less the discount share of its grouping order.
    Currency liquido(const Pedido &p) const;
    const Pedido *pedido(qint64 nrven, int cdemp) const;
    const Cliente &cliente(qint64 cdcli) const;
    static bool noPeriodo(const QDateTime &d, const QDate &de, const QDate &ate)
    {
        return d >= de.startOfDay() && d <= QDateTime(ate, QTime(23, 59, 59));
    }
    void gravar(const Pedido &p);
    // An order of company 1 for customer 10, emitted on 10/07/2026, with one
    // line of goods; amounts as invariant text.
    struct VendaDeUmItem
    {
        qint64 nrven;
        const char *status = "E", *restringe = "N";
        int cdven = 1;
        const char *totven = "0", *totpro = "0";
        const char *vdesc = "0", *desccofins = "0", *descicms = "0", *descipi = "0", *descpis = "0";
        int cditem = 100;
        const char *qtde = "1", *preco = "0", *st = "S";
    };
    void gravar(const VendaDeUmItem &v);

    QList<Pedido> pedidos;
    QList<Cliente> clientes;
    const QDate de{2026, 3, 5}, ate{2026, 4, 20};
    const QDateTime agora{QDate(2026, 5, 4), QTime(10, 0)};
};

// The text of a PDF file by pdftotext, its blanks folded to one.
QString TextoDoPdf(const QString &arquivo);

} // namespace vx::test
