#pragma once

#include "fiscal/nfse/providers/comum/ProvedorProprioUnitario.h"
#include "fiscal/nfse/providers/comum/TransporteRestDaCidade.h"

#include <QByteArray>

#include <memory>

namespace vx::nfse {

// A system of one JSON note a request whose operations are each a method on
// a path after the city's address: the note is POSTed to the address
// itself, and a note is queried by a GET naming its RPS or its own number.
class TProvedorRestJson : public TProvedorProprioUnitario
{
public:
    using TProvedorProprioUnitario::TProvedorProprioUnitario;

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
