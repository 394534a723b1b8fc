#pragma once

#include "fiscal/nfe/ws/GruposDeSobrescritas.h"

namespace vx::dfe {
class TGeralConf;
}

namespace vx::nfe {

// Disables a range of numbers of one model and series that will never be
// issued (inutNFe, signed). A homologated disablement, or one the authority
// already had (563), becomes a ProcInutNFe document in the disablement
// folder. True when homologated (102).
class TNFeInutilizacao : public TNFeWebService
{
public:
    using TNFeWebService::TNFeWebService;

    QString CNPJ;
    int Modelo = 55;
    int Serie = 0;
    // Two or four digits: 26 and 2026 are the same year.
    int Ano = 0;
    int NumeroInicial = 0;
    int NumeroFinal = 0;
    QString Justificativa() const { return m_justificativa; }
    // Trimmed; refused when empty or shorter than 15 characters.
    void setJustificativa(const QString &v);
    QString ID() const { return m_id; }
    QString NomeArquivo() const { return m_nomeArquivo; }
    QString Protocolo() const { return m_protocolo; }

    QDateTime dhRecbto() const { return m_dhRecbto; }
    QString XML_ProcInutNFe() const { return m_procInut; }

    void Clear() override;

    // The request (inutNFe, unsigned) and its Id, written by the field-rule writer.
    struct Pedido
    {
        QString Xml;
        QString Id;
        QStringList Alertas;
    };
    static Pedido GerarXML(const QString &versao, TVIVoTipoAmbiente tpAmb, int cUF, int ano, const QString &cnpj,
                           int modelo, int serie, int nNFIni, int nNFFin, const QString &xJust,
                           const vx::dfe::TGeralConf &geral, const QString &quebraDeLinha);

protected:
    void DefinirURL() override;
    VX_NFE_PASSOS_DO_SERVICO
    QString GerarPrefixoArquivo() override;
    QString NomeDaClasse() const override { return QStringLiteral("TNFeInutilizacao"); }

private:
    TpcnModeloDF modelo() const;
    QString m_justificativa, m_id, m_nomeArquivo, m_protocolo;
    QString m_procInut;
    QDateTime m_dhRecbto;
};

} // namespace vx::nfe
