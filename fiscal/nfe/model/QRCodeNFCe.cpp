/*
 * Builds the QR-code address of an NFC-e from a filled model and the shop's settings, changing
 * neither. Settings are checked first, then the access key and, offline, the signature digest; the
 * first gap raises an exception. The order of the joined parameters matters because the hash
 * covers that exact text.
 */
#include "fiscal/nfe/model/QRCodeNFCe.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/NFeErrors.h"
#include "fiscal/nfe/model/NFe.h"

#include <QCryptographicHash>

namespace vx::nfe {

using namespace Qt::StringLiterals;


QString GerarURLQRCodeNFCe(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &config)
{
    if (config.VersaoQRCode != 2)
        throw EVIVoNFeException(u"Versão %1 do QR-Code da NFC-e não é suportada; use a versão 2."_s.arg(config.VersaoQRCode));
    const QString url = config.URLQRCode.trimmed();
    if (url.isEmpty())
        throw EVIVoNFeException(u"Endereço do QR-Code da NFC-e não configurado para a UF e o ambiente do emitente."_s);
    // The tax authority knows the CSC by its number without leading zeros.
    QString idCSC = TextFold::digitsOnly(config.IdCSC);
    // "000012" becomes "12"; the size test keeps the last digit, so "000" becomes "0" and not an
    // empty text.
    while (idCSC.size() > 1 && idCSC.startsWith(u'0'))
        idCSC.remove(0, 1);
    if (idCSC.isEmpty() || config.CSC.trimmed().isEmpty())
        throw EVIVoNFeException(
            u"Informe o identificador e o CSC (Código de Segurança do Contribuinte) para gerar o QR-Code da NFC-e."_s);
    const QString chave = TextFold::digitsOnly(nfe.infNFe.ID);
    if (chave.size() != 44)
        throw EVIVoNFeException(u"Chave de acesso da NFC-e não gerada: gere o XML antes do QR-Code."_s);
    // Any environment other than production yields 2.
    const QString tpAmb = nfe.Ide.tpAmb == TVIVoTipoAmbiente::taProducao ? u"1"_s : u"2"_s;

    QString parametros = chave + u"|2|"_s + tpAmb;
    if (nfe.Ide.tpEmis == TVIVoTipoEmissao::teOffLine) {
        if (nfe.signature.DigestValue.isEmpty())
            throw EVIVoNFeException(u"A NFC-e em contingência precisa estar assinada antes do QR-Code."_s);
        // Day 5 is written "05". The hex encodes the characters of the digest text, not its
        // decoded bytes: "A" gives "41".
        parametros += u'|' + QString::number(nfe.Ide.dEmi.date().day()).rightJustified(2, u'0') + u'|' +
                      nfe.Total.ICMSTot.vNF.toInvariantString(2) + u'|' +
                      QString::fromLatin1(nfe.signature.DigestValue.toLatin1().toHex());
    }
    parametros += u'|' + idCSC;
    // The CSC follows idCSC without a separator and enters only this temporary text, so parametros
    // can be published below.
    const QByteArray hash =
        QCryptographicHash::hash((parametros + config.CSC.trimmed()).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    return url + (url.contains(u'?') ? u"&p="_s : u"?p="_s) + parametros + u'|' + QString::fromLatin1(hash);
}

} // namespace vx::nfe
