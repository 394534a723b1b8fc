#pragma once

#include "fiscal/nfse/providers/comum/ProvedorProprioDaLinha.h"
#include "fiscal/nfse/providers/comum/TransporteRestDaCidade.h"

#include <QByteArray>

#include <memory>

namespace vx::nfse {

// A system that takes one note a request as a JSON document over REST and
// knows the shop by its key (no client certificate): the note's document is
// the whole request.
class TProvedorJsonUnitario : public TProvedorProprioDoRpsComoEscrito
{
public:
    TProvedorJsonUnitario(TConfiguracoesNFSe &configuracoes, vx::dfe::TDFeSSL &ssl, const vx::IniFile &definicao,
                          const QString &padrao);

protected:
    void GerarMsgDadosEmitir(TNFSeEmiteResponse &r, const TNFSeParamsResponse &params) override;
};

// Such a system whose operations are each a method on a path after the
// city's address: the note is POSTed to the address itself, and a note is
// queried by a GET naming its RPS or its own number.
class TProvedorRestJson : public TProvedorJsonUnitario
{
public:
    using TProvedorJsonUnitario::TProvedorJsonUnitario;

protected:
    // "X102" without the RPS's number, "X108" without the note's.
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse &r) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse &r) override;

    // The request the next transport makes: `metodo` on `caminho` after the
    // city's address.
    void Pedir(const QByteArray &metodo, const QString &caminho = {});
    // The transport of that request: JSON sent and accepted, the key in
    // "Authorization", the reply as TratarRetornoJson leaves it; `forma`
    // brings what the system adds.
    std::unique_ptr<ITransporteNFSe> TransporteJson(TransporteRestDaCidade::Forma forma);

private:
    QString m_caminho;
    QByteArray m_metodo = QByteArrayLiteral("POST");
};

} // namespace vx::nfse
