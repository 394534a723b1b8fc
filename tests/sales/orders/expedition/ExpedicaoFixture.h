#pragma once

#include "tests/support/RelogiosDeTeste.h"
#include "core/util/Clock.h"
#include "core/util/ControleDeTentativas.h"
#include "core/util/Currency.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>
#include <QList>

namespace vx::test {

// A shop with an expedition, made by the program's schema route: stores 1
// and 2 at one address and 3 elsewhere; customer 5 with a delivery address
// in district CENTRO of CURITIBA (zone 1 of route 1) and customer 6 whose
// city is in no city register; salesperson 3; checkers 1 CARLOS ("1234"),
// 2 PEDRO ("9999"), 3 ANTONIO (inactive, "1234"); driver 4 JOSE ("5555");
// vehicle ABC1D23; products 10, 20 and 30.
class ExpedicaoTest : public BancoAtualizadoTest
{
protected:
    void semear() override;

    struct Linha
    {
        int cditem = 10;
        const char *qtde = "1";
        const char *preco = "10";
        int cdemp_iv = 1;
        const char *entimed = "N";
        const char *qtdeate = "0";
        const char *mp = "N";
    };
    // An order of company `cdemp` with its lines; returns the lines'
    // registers in order.
    QList<int> pedido(qint64 nrven, int cdemp, const char *tpent, const QList<Linha> &linhas, int cdcli = 5,
                      int nota = 100, const char *peso = "12.5");
    Currency separado(qint64 nrven, int cdemp, int registro);
    Currency money(const char *t) const { return *Currency::parseInvariant(QString::fromLatin1(t)); }
    qint64 contar(const QString &sql, const QVariantList &v = {});
    QString texto(const QString &sql, const QVariantList &v = {});

    QDateTime agora{QDate(2026, 5, 4), QTime(14, 30, 15)};
    RelogioFixo relogio{agora};
    ControleDeTentativas tentativas{relogio};
};

} // namespace vx::test
