#pragma once

#include "core/db/ConnectionFile.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/sales/CashFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

namespace vx::test {

using namespace Qt::StringLiterals;

// The register's screens over the cash shop, the cashier CAIXA1 logged in
// at company 1 (LOJA CENTRO), the cash payment type 1 and the holder 3.
class CaixaNaTelaTest : public CashTest
{
protected:
    void semear() override
    {
        CashTest::semear();
        ConectarComoCaixa(contexto, info());
        contexto.empresa.SetFANTEMP(u"LOJA CENTRO"_s);
        contexto.empresa.SetCNPJEMP(u"12345678000195"_s);
        contexto.usuario.SetEMPCX(1);
        contexto.config.SetCODDIN(1);
        contexto.config.SetCODCARTEIRA(3);
        contexto.config.SetCTAESTORNOCRED(300);
        contexto.config.SetCTAESTORNODEB(301);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        CashTest::TearDown();
    }
    // A payable title of 100,00 released for the register, listed as an
    // open payment order by a company that settles its titles there.
    void liberarTituloParaOCaixa()
    {
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (8, 1, 'RECICLAGEM SUL', 19)"_s);
        db().command(u"INSERT INTO T_PAG (AUTOCOD, CDEMP, CDTIT, CDFOR, VALTIT, VENTIT, STATIT, AUTPAGCAIXA) "
                     "VALUES (31, 1, 'DP-31', 8, 100, '2024-03-30', 'A', 'S')"_s);
        contexto.empresa.SetFINPELOCX(u"S"_s);
        contexto.habilitados << u"CaixaRecebimento1"_s;
    }
    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{m_relogio};
};

} // namespace vx::test
