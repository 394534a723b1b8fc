#pragma once

#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/dfe/events/RetEventoNFe.h"
#include "fiscal/nfe/ws/GruposDeSobrescritas.h"

#include <memory>

namespace vx::nfe {

// The event reception service (NFeRecepcaoEvento4): turns the component's
// event batch into an envEvento message with each evento signed over its
// infEvento, checks the message and every detail against the published
// schemas, sends it to the endpoint the first event calls for, reads the
// answers and, for every registered event, builds, keeps and saves its
// procEventoNFe. True when the batch was processed (128).
class TNFeEnvEvento : public TNFeWebService
{
public:
    TNFeEnvEvento(TDonoDosServicosNFe &owner, vx::dfe::TEventoNFe &evento);

    qint64 idLote = 0;
    // A batch whose writer raised alerts is refused before it is signed,
    // unless the caller allows it here.
    bool EnviarComAlertas = false;

    const vx::dfe::TRetEventoNFe &EventoRetorno() const { return m_retorno; }
    // The writer's alerts of the last batch.
    QStringList Alertas() const { return m_alertas; }

    void Clear() override;
    // The folder of the saved documents of one event.
    QString GerarPathEvento(TVIVoTipoEvento tipo, const QString &cnpj, const QString &ie);

    // Layout and place of the endpoint an event batch goes to, by its first
    // event: the national environment, SVRS, the key's state (or SVC in
    // contingency), or SP's own EPEC of NFC-e.
    struct Destino
    {
        TLayOut layout = TLayOut::LayNFeEvento;
        QString uf;
        TpcnModeloDF modelo = TpcnModeloDF::moNFe;
    };
    Destino DestinoDoLote() const;

protected:
    void DefinirURL() override;
    VX_NFE_PASSOS_DO_SERVICO
    QString GerarPrefixoArquivo() override;
    QString NomeDaClasse() const override { return QStringLiteral("TNFeEnvEvento"); }

private:
    void ValidarDetalhes();
    QString MontarProcEvento(int posicao, const vx::dfe::TRetInfEvento &resposta) const;

    vx::dfe::TEventoNFe &m_evento;
    // The batch as signed and sent; its events give the procEventoNFe.
    std::unique_ptr<vx::dfe::TEventoNFe> m_lote;
    vx::dfe::TRetEventoNFe m_retorno;
    QStringList m_alertas;
    // Layout version of the event messages ("1.00").
    QString m_versaoEvento;
};

} // namespace vx::nfe
