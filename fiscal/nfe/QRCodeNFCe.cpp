/*
 * Builds the text that goes into the QR code of an NFC-e: the state's address followed by the
 * document's data. Gerar picks a layout by the configured version, and the layout gathers its
 * inputs through small helpers that throw EVIVoNFeException when an address, access key, CSC or
 * digest is missing. Versions 1 and 2 end in a SHA-1 taken over the parameters and the CSC, while
 * version 3 signs offline documents through a callback. The access key must already be in the
 * document when a layout runs. No state is kept between calls.
 */
#include "fiscal/nfe/QRCodeNFCe.h"

#include "core/util/TextFold.h"

#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/nfe/model/NFe.h"

#include <QCryptographicHash>
#include <QStringEncoder>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

QByteArray ansi(const QString &s)
{
    // The bytes made here are what gets hashed or signed, so the encoding is part of the result.
    // Latin-1 steps in when Qt has no such codec; it lacks a few characters of windows-1252, such
    // as the euro sign.
    QStringEncoder e("windows-1252");
    return e.isValid() ? QByteArray(e.encode(s)) : s.toLatin1();
}

// SP, PR and MS read the hex of versions 1 and 2 in lower case.
QString hex(const QString &s, int cUF)
{
    // The hex is taken of the characters, not of any value they stand for: "2024" becomes
    // "32303234", and a Base64 digest is not decoded first.
    const QString h = QString::fromLatin1(ansi(s).toHex().toUpper());
    return cUF == 35 || cUF == 41 || cUF == 50 ? h.toLower() : h;
}

QString sha1(const QString &s)
{
    return QString::fromLatin1(QCryptographicHash::hash(ansi(s), QCryptographicHash::Sha1).toHex().toUpper());
}

QString chave(const TNFe &nfe)
{
    // Letters around the key in the ID drop out; what remains must be the 44 digits of an access
    // key.
    const QString k = vx::TextFold::digitsOnly(nfe.infNFe.ID);
    if (k.size() != 44)
        throw EVIVoNFeException(u"Chave de acesso da NFC-e não gerada: gere o XML antes do QR-Code."_s);
    return k;
}

QString endereco(const TConfiguracaoQRCodeNFCe &p)
{
    const QString url = p.URLQRCode.trimmed();
    if (url.isEmpty())
        throw EVIVoNFeException(u"Endereço do QR-Code da NFC-e não configurado para a UF e o ambiente do emitente."_s);
    return url;
}

int idToken(const TConfiguracaoQRCodeNFCe &p)
{
    bool ok = false;
    // Leading zeros are lost here, "000001" giving 1, so each layout decides on its own padding.
    // Text such as "12a" fails and is refused like a zero.
    const int id = p.IdCSC.trimmed().toInt(&ok);
    if (!ok || id <= 0 || p.CSC.trimmed().isEmpty())
        throw EVIVoNFeException(
            u"Informe o identificador e o CSC (Código de Segurança do Contribuinte) para gerar o QR-Code da NFC-e."_s);
    return id;
}

// The emission type is read from the key, so the QR code follows the key that it prints.
bool offline(const QString &k) { return ExtrairTipoEmissaoChaveAcesso(k) == 9; }

QString ambiente(const TNFe &nfe) { return TpAmbToStr(nfe.Ide.tpAmb); }

QString digest(const TNFe &nfe)
{
    if (nfe.signature.DigestValue.isEmpty())
        throw EVIVoNFeException(u"A NFC-e precisa estar assinada antes do QR-Code."_s);
    return nfe.signature.DigestValue;
}

// Two digits with a leading zero: the 5th gives "05".
QString dia(const TNFe &nfe) { return QStringLiteral("%1").arg(nfe.Ide.dEmi.date().day(), 2, 10, QLatin1Char('0')); }

// Addresses configured with and without the trailing "?p=" give the same result.
QString comP(const QString &url) { return url.contains(u"?p="_s) ? url : url + u"?p="_s; }

} // namespace

QString TQRCodeNFCe::Gerar(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &p)
{
    switch (p.VersaoQRCode) {
    case 0:
    case 1: return GerarV1(nfe, p);
    case 2: return GerarV2(nfe, p);
    case 3: return GerarV3(nfe, p);
    }
    throw EVIVoNFeException(u"Versão %1 do QR-Code da NFC-e não existe; use 1, 2 ou 3."_s.arg(p.VersaoQRCode));
}

QString TQRCodeNFCe::GerarV1(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &p)
{
    const QString url = endereco(p);
    // Version 1 pads the number to six digits, 1 becoming "000001"; version 2 uses the bare "1".
    const QString token = QStringLiteral("%1").arg(idToken(p), 6, 10, QLatin1Char('0'));
    const QString k = chave(nfe);
    const int cUF = nfe.Ide.cUF;
    // A foreign identification takes precedence over CNPJ or CPF. With neither, cDest is left out
    // altogether.
    const QString dest = (nfe.Dest.idEstrangeiro.trimmed().isEmpty() ? vx::TextFold::digitsOnly(nfe.Dest.CNPJCPF)
                                                                     : nfe.Dest.idEstrangeiro)
                             .trimmed();
    // The moment as the document states it; an instant not yet written is
    // told in the offset the settings give.
    vx::dfe::TTimeZoneConf fuso = vx::dfe::FusoHorario::Atual();
    if (!p.OffsetDhEmi.isEmpty()) {
        // The override goes to the local variable, for this one call.
        fuso.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzManual;
        fuso.setTimeZoneStr(p.OffsetDhEmi);
    }
    const QString dhEmi = vx::dfe::FusoHorario::DataHoraNaUF(fuso, CUFtoUF(cUF), nfe.Ide.dEmi);
    QString param = u"chNFe="_s + k + u"&nVersao=100&tpAmb="_s + ambiente(nfe);
    if (!dest.isEmpty())
        param += u"&cDest="_s + dest;
    // Version 1 carries the digest for every document, so an unsigned one throws here even when it
    // was issued online.
    param += u"&dhEmi="_s + hex(dhEmi, cUF) + u"&vNF="_s + nfe.Total.ICMSTot.vNF.toInvariantString(2) +
             u"&vICMS="_s + nfe.Total.ICMSTot.vICMS.toInvariantString(2) + u"&digVal="_s + hex(digest(nfe), cUF) +
             u"&cIdToken="_s;
    // The hashed text starts at "chNFe=" and leaves out the address. The CSC follows the token
    // directly, and the same param is printed below, so both must stay identical.
    const QString h = sha1(param + token + p.CSC.trimmed());
    return url + (url.contains(u'?') ? u'&' : u'?') + param + token + u"&cHashQRCode="_s + h;
}

QString TQRCodeNFCe::GerarV2(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &p)
{
    const QString url = endereco(p);
    const QString token = QString::number(idToken(p));
    const QString k = chave(nfe);
    // The closing bar lets the token follow directly. For CSC number 1 an online document hashes
    // "key|2|environment|1" plus the CSC, with no bar between the last two.
    QString param = k + u"|2|"_s + ambiente(nfe) + u'|';
    if (offline(k))
        param += dia(nfe) + u'|' + nfe.Total.ICMSTot.vNF.toInvariantString(2) + u'|' + hex(digest(nfe), nfe.Ide.cUF) +
                 u'|';
    const QString h = sha1(param + token + p.CSC.trimmed());
    return comP(url) + param + token + u'|' + h;
}

QString TQRCodeNFCe::GerarV3(const TNFe &nfe, const TConfiguracaoQRCodeNFCe &p)
{
    const QString url = endereco(p);
    const QString k = chave(nfe);
    // No closing bar here, unlike version 2: each later field brings its own, and an online
    // document ends with the environment.
    QString param = k + u"|3|"_s + ambiente(nfe);
    if (offline(k)) {
        const QString doc = vx::TextFold::digitsOnly(nfe.Dest.CNPJCPF);
        const QString estrangeiro = nfe.Dest.idEstrangeiro.trimmed();
        // Fourteen digits are a CNPJ (1), eleven a CPF (2), otherwise a foreign identification
        // counts as 3. Without a recipient the type and id stay empty but their bars remain, so
        // later fields keep their place.
        const QString tipo = doc.size() == 14 ? u"1"_s : doc.size() == 11 ? u"2"_s : !estrangeiro.isEmpty() ? u"3"_s
                                                                                                             : QString();
        const QString id = (estrangeiro.isEmpty() ? doc : estrangeiro).trimmed();
        param += u'|' + dia(nfe) + u'|' + nfe.Total.ICMSTot.vNF.toInvariantString(2) + u'|' + tipo + u'|' + id;
        // Online documents never reach this test, so they need no certificate.
        if (!p.AssinarSha1Base64)
            throw EVIVoNFeException(u"O QR-Code versão 3 em contingência precisa do certificado digital para ser "
                                    u"assinado."_s);
        // The signature covers the text from the key to the recipient's id, without the address
        // and without the bar added here.
        param += u'|' + p.AssinarSha1Base64(ansi(param));
    }
    return comP(url) + param;
}

} // namespace vx::nfe
