#pragma once

#include "tests/support/RelogiosDeTeste.h"
#include "core/util/Clock.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <memory>

namespace vx::test {

// A database with the registers an invoice reads: company 1 in SP (normal
// regime, internal rate 18 %), the CSTs "000" (18 % in the state, 12 % out,
// 5102/6102), "020" (reduced base), "060" (5405/6404, no rate), their CFOPs,
// a classification with a 7 % reduced rate, and a few products.
class NotaTest : public BancoAtualizadoTest
{
protected:
    void semear() override;

    // Rules over the test database for company 1 and `cliente`.
    nfe::RegrasDaNota &regras();
    void usarCliente(int cdcli);
    // A customer in `uf`; the extra columns given are set as well.
    int inserirCliente(const QString &uf, const QVariantMap &extras = {});
    void alterarEmpresa(const QVariantMap &valores);
    // An item row on the invoice posted as the user inserts it.
    std::size_t incluirItem(int cditem, const QString &quantidade = {});
    // A ready row (no register read) with quantity, price and rate.
    nfe::ItemDaNota linha(const QString &qtde, const QString &preco, const QString &picms = QStringLiteral("0")) const;

    static Currency money(const char *texto);
    static nfe::Decimal preco(const char *texto);

private:
    std::unique_ptr<nfe::CadastrosDaNota> m_cadastros;
    std::unique_ptr<nfe::RegrasDaNota> m_regras;
    int m_proximoCliente = 100;
};

} // namespace vx::test
