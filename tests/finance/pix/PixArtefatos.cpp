/*
 * Reads a payment text back with the program's own reader and writes two artifacts under one name,
 * the QR picture and a JSON with the elements found. The outer list is flattened first through
 * elementos, then the nested templates are laid over it as objects of their own.
 */
#include "tests/finance/pix/PixArtefatos.h"

#include "finance/pix/QRCodeImagem.h"
#include "finance/pix/BRCode.h"
#include "tests/support/PixStandIn.h"
#include "tests/support/TestEnv.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

QJsonObject elementos(const pix::TVIVoEMVList &lista)
{
    QJsonObject o;
    for (auto it = lista.itens().cbegin(); it != lista.itens().cend(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

} // namespace

void RegistrarPayload(const QString &caso, const QString &payload)
{
    pix::TVIVoBRCode lido;
    lido.setAsString(payload);
    QJsonObject e = elementos(lido);
    // insert replaces a value already held under the ID, so a template shows as its elements and
    // not as raw text. 26 goes in unchecked and is taken out further down if it has none.
    e.insert(u"26"_s, elementos(lido.MerchantAccountInformation()));
    if (lido.OtherMerchantAccountInformation().temElementos())
        e.insert(u"27"_s, elementos(lido.OtherMerchantAccountInformation()));
    if (lido.AdditionalDataField().temElementos())
        e.insert(u"62"_s, elementos(lido.AdditionalDataField()));
    else
        e.remove(u"62"_s);
    if (lido.UnreservedTemplates().temElementos())
        e.insert(u"80"_s, elementos(lido.UnreservedTemplates()));
    if (!lido.MerchantAccountInformation().temElementos())
        e.remove(u"26"_s);

    const QString nome = NomeDeArtefato(caso);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pix::ImagemDoQRCode(payload, 300).save(&buffer, "PNG");
    writeArtifact(u"pix"_s, u"qr/"_s + nome + u".png"_s, png);
    const QJsonObject doc{{u"caso"_s, caso}, {u"payload"_s, payload}, {u"elementos"_s, e}};
    writeArtifact(u"pix"_s, u"qr/"_s + nome + u".json"_s, QJsonDocument(doc).toJson());
}

} // namespace vx::test
