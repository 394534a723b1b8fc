#pragma once

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "stock/purchasing/RecebimentoDeNota.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

namespace vx::test {

class RelogioDoRecebimento final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 25), QTime(10, 0)); }
};

// A database made by the program's schema route with a small shop:
// company 1 in Manaus (AM, IBGE 1302603) and company 2 in Parintins
// (IBGE 1303403); supplier 7 of company 1 in São Paulo (default account 12,
// carrier 3, fine 2 %); products 10 "CANETA" and 20 "PAPEL" of company 1 on
// CST 000 (taxed, sold at 18 %, interstate CFOP 6102); CFOPs 1102 and 2102
// move stock, 1949 does not.
class RecebimentoTest : public BancoAtualizadoTest
{
protected:
    void semear() override;

    static Currency m(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }
    Currency dinheiro(const QString &sql, const QVariantList &valores = {});
    qint64 contar(const QString &sql, const QVariantList &valores = {});
    Currency saldo(int cdemp, int cditem);
    // A statement of the test's engine that makes every `evento` on
    // `tabela` fail when `condicao` (over NEW) holds.
    void injetarFalha(const QString &tabela, const QString &evento, const QString &condicao);
    void removerFalha(const QString &tabela);

    // A note of supplier 7 with number 123, model 55, series 1, CFOP 1102,
    // delivered to and billed for company 1, with the products total of its
    // lines, and lines of the given products, quantities and unit values.
    stock::NotaDeEntrada nota(const QList<std::tuple<int, const char *, const char *>> &linhas);
    // Records the note through the conclusion's pre-receipt option.
    void preReceber(stock::NotaDeEntrada &n);

    // Store 2 sent invoice 9001 (key 77) of 3 pens at 6,00 (cost 4,50) to company 1,
    // whose customer row 50 carries company 1's CNPJ; store 2 is supplier 8
    // by its CNPJ and state registration; invoice 9002 went to another
    // customer.
    void transferenciaDaFilial();

    // An order of supplier 7 on condition 1, billed to company 1 and recorded
    // by COMPRAS: one line of `qtde` of product `cditem` at `preco`. Returns
    // its number.
    int pedidoGravado(int cditem, const char *qtde, const char *preco = "5");

    stock::AmbienteDoRecebimento ambiente;
    RelogioDoRecebimento relogio;
};

} // namespace vx::test
