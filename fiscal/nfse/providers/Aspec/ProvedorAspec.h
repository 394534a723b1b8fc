#pragma once

#include "fiscal/nfse/core/TabelaDeCampos.h"
#include "fiscal/nfse/providers/comum/ProvedorProprioUnitario.h"

namespace vx::nfse {

// Aspec: one RPS per request, a JSON array of one object posted to the
// city's REST endpoint; the reply carries the note's number and code, or an
// error object. The definition is data; the class writes the request and
// reads the reply.
class TVIVoNFSeProviderAspec : public TProvedorProprioUnitario
{
public:
    TVIVoNFSeProviderAspec(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao);

    static QString DefinicaoPadrao();
    static void Registrar();

    // The request object's field table; `chave` is the access key (tokenRPS).
    static TabelaJson TabelaDoRps(const QString &chave);
    // The phone of the taker as area code and number, no digit in both: the
    // first two digits and the rest (a phone of ten or fewer digits without
    // its area code keeps them all in the number).
    static QPair<QString, QString> DividirTelefone(const QString &telefone);
    // The reply's text before it is read: the XML declaration a server may
    // put first goes, and the stray quote of "\"}\"}" too.
    static QString TratarRetorno(const QString &texto);
    // The error object ("Message") of a reply into the response.
    static void LerMensagemErro(const QJsonObject &o, TNFSeWebserviceResponse &r);

protected:
    bool EscreverRps(const TNFSe &nfse, QString &xml, QStringList &alertas) override;
    bool LerDocumento(const QString &xml, TNFSe &nfse, TtpXML &tipo, QString &xmlTratado,
                      TImpressaoDaNota &impressao) override;
    void PrepararEmitir(TNFSeEmiteResponse &r) override;
    void TratarRetornoEmitir(TNFSeEmiteResponse &r) override;
};

} // namespace vx::nfse
