#pragma once

#include "fiscal/nfe/ws/GruposDeSobrescritas.h"
#include "fiscal/nfe/ws/RetornosNFe.h"

namespace vx::nfe {

// The situation of one document by its access key (consSitNFe): authorised,
// denied or cancelled, with its protocol and registered events. A document
// of the list with that key gets the protocol and its nfeProc (and is saved
// as the settings say). True for a processed (100, 150) or cancelled (101,
// 135, 151, 155) reply.
class TNFeConsulta : public TNFeWebService
{
public:
    TNFeConsulta(TDonoDosServicosNFe &owner, TNotasFiscais &notas);

    QString NFeChave() const { return m_chave; }
    // The digits of the key; raises EVIVoNFeException when they are no valid access key.
    void setNFeChave(const QString &v);
    bool ExtrairEventos = false;

    QString Protocolo() const { return m_protocolo; }
    QDateTime DhRecbto() const { return m_dhRecbto; }
    QString XMotivo() const { return xMotivo(); }
    QString RetNFeDFe() const { return m_retNFeDFe; }
    const TProcDFe &protNFe() const { return m_protNFe; }
    const TRetCancNFe &retCancNFe() const { return m_retCancNFe; }
    const QList<TRetEventoNFe> &procEventoNFe() const { return m_eventos; }

    void Clear() override;

    static QString GerarXML(const QString &versao, TVIVoTipoAmbiente tpAmb, const QString &chave);

protected:
    void DefinirURL() override;
    VX_NFE_PASSOS_DO_SERVICO
    QString GerarUFSoap() override;
    QString GerarPrefixoArquivo() override;
    QString NomeDaClasse() const override { return QStringLiteral("TNFeConsulta"); }

private:
    void GravarEventosExtraidos(const QList<TRetEventoNFe> &eventos);

    TNotasFiscais &m_notas;
    QString m_chave;
    QString m_protocolo, m_retNFeDFe;
    QDateTime m_dhRecbto;
    TProcDFe m_protNFe;
    TRetCancNFe m_retCancNFe;
    QList<TRetEventoNFe> m_eventos;
};

} // namespace vx::nfe
