#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/codes/DFe.h"

#include <QDateTime>
#include <QStringList>

namespace vx::nfe {

inline constexpr const char *NFeNamespace = "http://www.portalfiscal.inf.br/nfe";

// The authorisation protocol of one NF-e and the processed document nfeProc:
// the signed NFe followed by its protNFe under one root. The protocol is only
// ever joined to the document whose key it names.
class TProcNFe
{
public:
    QString PathNFe;
    QString PathRetConsReciNFe;
    QString PathRetConsSitNFe;
    TVIVoTipoAmbiente tpAmb = TVIVoTipoAmbiente::taProducao;
    QString verAplic;
    QString chNFe;
    QDateTime dhRecbto;
    QString nProt;
    QString digVal;
    int cStat = 0;
    QString xMotivo;
    QString Versao;
    int cMsg = 0;
    QString xMsg;
    QString XML_NFe;
    QString XML_prot;

    // Composes the protocol when XML_NFe and XML_prot are both empty, then
    // writes nfeProc into XmlProcessado(); true when no alert was raised.
    bool GerarXML();
    QString XmlProcessado() const { return m_xml; }
    QStringList ListaDeAlertas() const { return m_alertas; }

private:
    void alerta(const QString &id, const QString &tag, const QString &descricao, const QString &msg);
    QString protocoloDosCampos() const;
    QString m_xml;
    QStringList m_alertas;
};

} // namespace vx::nfe
