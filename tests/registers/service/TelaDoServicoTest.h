#pragma once

#include "core/db/ConnectionFile.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/support/TelaNoBancoTest.h"

namespace vx::test {

// A screen of the repair shop over the shop of `Base` (ServiceTest or one
// built on it): the main form's context connected as the login connects it
// at company 1, message boxes in a sink and modal windows watched.
template <class Base>
class TelaDoServicoTest : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure())
            return;
        ConectarComoOLogin(contexto, this->info());
        contexto.empresa.SetCDEMP(1);
        aposConectar();
    }
    // What a group sets up once the context is connected (its user, rights
    // and rows); a test that fails or is skipped on the way gets none of it.
    virtual void aposConectar() {}
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        Base::TearDown();
    }
    // The counter's user and the three statuses an order item goes through:
    // waiting, in maintenance, finished.
    void comAOficinaConfigurada()
    {
        contexto.usuario.SetCDUSU(QStringLiteral("CAIXA1"));
        contexto.config.setField(u"CDSTATUS", Base::Aguardando);
        contexto.config.setField(u"CDSTATUSMANUTENCAO", Base::Manutencao);
        contexto.config.setField(u"CDSTATUSFINALIZADO", Base::Finalizado);
    }
    template <typename Tela>
    void abrir(Tela &t)
    {
        AbrirTela(t);
    }

    DialogSink caixas;
    ModalGuard modais;
    RelogioDeTeste relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
