#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "finance/receivables/Cheques.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>

#include <functional>

namespace vx::test {

class RelogioDaFinanca final : public Clock
{
public:
    explicit RelogioDaFinanca(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

// The program's schema with a small finance office: company 1 (interest
// 0,33 a day, fine 2 %, protest after 5 days), company 2; customers 10
// MARIA SOUZA and 30 JOAO LIMA of company 1; carriers 341 ITAU (boleto fee
// 2,50), 237 BRADESCO and 900 CARTEIRA; payment types 1 DINHEIRO (account
// 100) and 4 CHEQUE (portfolio 900, account 120, cheques required);
// accounts 100 CAIXA, 120 CHEQUES, 201 MULTAS, 202 JUROS, 203 TAXAS (debit),
// 400 DEVOLUCOES (debit), 500 VENDAS. Today is 25/03/2024 at 10:00.
class FinanceTest : public BancoAtualizadoTest
{
protected:
    void semear() override;

    // Suppliers 50 ACME DISTRIBUIDORA (account 300, interest 1,50 a day,
    // fine 10,00) and 51 BETA PAPEIS of company 1; expense accounts 300
    // FORNECEDORES, 310 JUROS PAGOS, 311 MULTAS PAGAS, 312 CUSTAS PAGAS, the
    // last three configured for payables.
    void cadastrosDePagar();
    // One open title; returns its key.
    int titulo(int nrtit, int seqtit, const char *valtit, const QDate &ventit, const char *jurdia = "0",
               const char *mulven = "0", int codcli = 10, int codemp = 1, int codpor = 341);
    // One account of the chart, saved as the chart's screen saves it; returns its code.
    int conta(const char *decta, const char *debcre, const char *tipo, int soma = 0, bool custOp = false,
              bool restrita = false, bool transf = false);
    Currency money(const QString &sql, const QVariantList &values = {});
    qint64 count(const QString &sql, const QVariantList &values = {});
    QStringList rows(const QString &sql, const QVariantList &values = {});
    static Currency reais(const char *text) { return *Currency::parseInvariant(QString::fromLatin1(text)); }
    // Runs `acao` on two new sessions at once, as two terminals acting on the
    // same rows: how many succeeded, and the other's refusal.
    struct DoisTerminais
    {
        int certos = 0;
        QString recusa;
    };
    DoisTerminais EmDoisTerminais(const std::function<void(Session &)> &acao);
    // Expects exactly one of two terminals to succeed and the other to be
    // told (on PostgreSQL with the "outro terminal" message).
    void ExigirUmSoTerminal(const DoisTerminais &r);
    // A statement of the test's engine that makes every `event` on `table` fail.
    void injetarFalha(const QString &table, const QString &event);

    QDate hoje() const { return m_relogio.now().date(); }
    // The database server's moment, read by the test itself; the fixture's
    // terminal clock (m_relogio) stays years away from it.
    QDateTime agoraNoServidor();
    // Expects `coluna` of each row of `tabela` (by AUTOCOD) to lie between
    // two server readings, that is stamped by the server's clock.
    void esperarCarimboDoServidor(const QString &tabela, const QString &coluna, const QList<int> &autocods,
                                  const QDateTime &antes, const QDateTime &depois);
    // A third party's cheque of customer 10 (MARIA SOUZA) on Banco do Brasil,
    // issued today, for account 120.
    finance::ChequeRecebido chequeDaCliente(const char *numero, const char *valor, const QDate &vencto) const
    {
        finance::ChequeRecebido c;
        c.cdcli = 10;
        c.empcli = 1;
        c.nomecli = QStringLiteral("MARIA SOUZA");
        c.banco = QStringLiteral("001");
        c.agencia = QStringLiteral("1234");
        c.conta = QStringLiteral("998877");
        c.nrcheque = QString::fromLatin1(numero);
        c.emissao = hoje();
        c.vencto = vencto;
        c.valor = reais(valor);
        c.tipo = QStringLiteral("T");
        c.codred = 120;
        return c;
    }
    RelogioDaFinanca m_relogio{QDateTime(QDate(2024, 3, 25), QTime(10, 0))};
};

// The text of a laid-out report written as PDF to `arquivo`, by pdftotext,
// blanks folded to one.
QString TextoDoPdf(const QString &arquivo);
// The same text line by line: each line trimmed, its blanks folded to one,
// empty lines left out.
QStringList LinhasDoPdf(const QString &arquivo);

} // namespace vx::test
