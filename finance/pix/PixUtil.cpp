/*
 * Converts between the texts of the PIX API and C++ values, checks keys and identifiers, and
 * prepares texts for QR payloads, URLs and logs. The functions share no changing state: tables,
 * patterns and reserved bytes are static constants. The Verificar functions return an empty string
 * for input they accept and a Portuguese message otherwise, while the parsers answer unreadable
 * text with an empty or zero value. Several build on each other: TextoParaData reads through
 * TextoParaDataHora, VerificarChavePIX asks DetectarTipoChavePIX, and CodificarURL escapes the
 * bytes that TextoUmByte produces.
 */
#include "finance/pix/PixUtil.h"

#include "core/util/Documents.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace vx::pix {

// Defines the TextosDe specialization of one enumeration; its list is built on the first call and
// then shared. The macro is variadic so that the commas between the texts pass through as one
// list.
#define VX_PIX_TEXTOS(Tipo, ...)                                                                                       \
    template<>                                                                                                         \
    const QStringList &TextosDe<Tipo>()                                                                                \
    {                                                                                                                  \
        static const QStringList textos{__VA_ARGS__};                                                                  \
        return textos;                                                                                                 \
    }

// The order of each list must follow its enum in the header, because position i holds the text of
// ordinal i + 1: "CONCLUIDA" is at index 1 and stcCONCLUIDA is 2. A text inserted in one place
// only would shift the meaning of those after it.
VX_PIX_TEXTOS(TVIVoPIXStatusCobranca, u"ATIVA"_s, u"CONCLUIDA"_s, u"REMOVIDA_PELO_USUARIO_RECEBEDOR"_s, u"REMOVIDA_PELO_PSP"_s)
VX_PIX_TEXTOS(TVIVoPIXStatusDevolucao, u"EM_PROCESSAMENTO"_s, u"DEVOLVIDO"_s, u"NAO_REALIZADO"_s)
VX_PIX_TEXTOS(TVIVoPIXNaturezaDevolucao, u"ORIGINAL"_s, u"RETIRADA"_s)
VX_PIX_TEXTOS(TVIVoPIXModalidadeAgente, u"AGTEC"_s, u"AGTOT"_s, u"AGPSS"_s)
// Written in lower case, as the API names its resources.
VX_PIX_TEXTOS(TVIVoPIXTipoCobranca, u"cob"_s, u"cobv"_s, u"cobr"_s)
VX_PIX_TEXTOS(TVIVoPIXPeriodicidade, u"SEMANAL"_s, u"MENSAL"_s, u"TRIMESTRAL"_s, u"SEMESTRAL"_s, u"ANUAL"_s)
VX_PIX_TEXTOS(TVIVoPIXStatusRecorrencia, u"CRIADA"_s, u"APROVADA"_s, u"REJEITADA"_s, u"EXPIRADA"_s, u"CANCELADA"_s)
VX_PIX_TEXTOS(TVIVoPIXStatusSolicitacaoRecorrencia, u"CRIADA"_s, u"ENVIADA"_s, u"RECEBIDA"_s, u"REJEITADA"_s,
              u"ACEITA"_s, u"EXPIRADA"_s, u"CANCELADA"_s)
VX_PIX_TEXTOS(TVIVoPIXStatusRegistroCobranca, u"CRIADA"_s, u"ATIVA"_s, u"CONCLUIDA"_s, u"EXPIRADA"_s, u"REJEITADA"_s,
              u"CANCELADA"_s)
VX_PIX_TEXTOS(TVIVoPIXStatusTentativaCobranca, u"SOLICITADA"_s, u"AGENDADA"_s, u"PAGA"_s, u"CANCELADA"_s,
              u"REJEITADA"_s, u"EXPIRADA"_s)
VX_PIX_TEXTOS(TVIVoPIXRetentativa, u"NAO_PERMITE"_s, u"PERMITE_3R_7D"_s)
VX_PIX_TEXTOS(TVIVoPIXCodRejeicao, u"AP13"_s, u"AP14"_s)
VX_PIX_TEXTOS(TVIVoPIXCodCancelamento, u"ACCL"_s, u"CPCL"_s, u"DCSD"_s, u"ERSL"_s, u"FRUD"_s, u"PCFD"_s, u"SLCR"_s,
              u"SLDB"_s)
VX_PIX_TEXTOS(TVIVoPIXTipoTentativaCobranca, u"AGND"_s, u"NTAG"_s, u"RIFL"_s)
VX_PIX_TEXTOS(TVIVoPIXSolicitante, u"PSP_PAGADOR"_s, u"USUARIO_PAGADOR"_s, u"PSP_RECEBEDOR"_s, u"USUARIO_RECEBEDOR"_s)
VX_PIX_TEXTOS(TVIVoPIXJornada, u"JORNADA_1"_s, u"JORNADA_2"_s, u"JORNADA_3"_s, u"JORNADA_4"_s,
              u"AGUARDANDO_DEFINICAO"_s)
VX_PIX_TEXTOS(TVIVoPIXTipoConta, u"CORRENTE"_s, u"POUPANCA"_s, u"PAGAMENTO"_s)

#undef VX_PIX_TEXTOS

int OrdinalDoTexto(const QStringList &textos, const QString &texto)
{
    // Both sides are upper-cased because the tables mix cases: "CobV" and the entry "cobv" both
    // become "COBV", found at index 1 and returned as 2, which is tcoCobV.
    const QString t = texto.trimmed().toUpper();
    for (qsizetype i = 0; i < textos.size(); ++i)
        if (textos[i].toUpper() == t)
            return int(i) + 1;
    return 0;
}

// ---------------------------------------------------------------- value formats

QString DataHoraParaTexto(const TVIVoPIXDataHora &dh)
{
    if (dh.vazia())
        return {};
    QString t = dh.valor.toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s);
    if (dh.fuso == 0)
        return t + u'Z';
    // The offset is what brings the time to UTC, so a positive one is behind it.
    const int m = qAbs(dh.fuso);
    // The sign is inverted against the stored minutes: fuso 180 is written "-03:00" and fuso -330
    // is written "+05:30". Hours and minutes come from the absolute value, so the sign appears
    // once.
    return t + (dh.fuso > 0 ? u'-' : u'+') + u"%1:%2"_s.arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// Takes the offset off the end first, then reads the date from the first ten characters and the
// time from index 11 on. The clock time is kept as written, with the offset beside it and not
// applied. A date alone reads as midnight, while an invalid date or time empties the whole result.
TVIVoPIXDataHora TextoParaDataHora(const QString &texto)
{
    QString t = texto.trimmed();
    TVIVoPIXDataHora dh;
    dh.fuso = -1;
    if (t.endsWith(u'Z', Qt::CaseInsensitive)) {
        dh.fuso = 0;
        t.chop(1);
    } else if (t.size() > 10) {
        // "+hh:mm" or "-hh:mm" after the time part.
        const qsizetype sinal = std::max(t.lastIndexOf(u'+'), t.lastIndexOf(u'-'));
        // The dashes of the date are at indexes 4 and 7, so only a sign past index 10 can start an
        // offset. In "2024-05-01T10:20:30-03:00" the last dash is at 19.
        if (sinal > 10) {
            const QString off = t.mid(sinal + 1);
            const QStringList hm = off.split(u':');
            bool okH = false, okM = true;
            const int h = hm.value(0).left(2).toInt(&okH);
            // Accepts "03:00", "0300" and "03": without a colon, the minutes are the last two of
            // four characters, or 0 when there are only hours.
            const int m = hm.size() > 1 ? hm[1].toInt(&okM) : (off.size() == 4 ? off.mid(2).toInt(&okM) : 0);
            if (okH && okM) {
                // The reverse of the sign written by DataHoraParaTexto: "-03:00" gives 1 * (3 * 60
                // + 0) = 180, and "+05:30" gives -330.
                dh.fuso = (t[sinal] == u'-' ? 1 : -1) * (h * 60 + m);
                t.truncate(sinal);
            }
        }
    }
    const QDate data = QDate::fromString(t.left(10), u"yyyy-MM-dd"_s);
    if (!data.isValid())
        return {};
    QTime hora(0, 0);
    if (t.size() > 11) {
        const QString h = t.mid(11);
        const qsizetype ponto = h.indexOf(u'.');
        hora = QTime::fromString(ponto < 0 ? h : h.left(ponto), u"HH:mm:ss"_s);
        // Seconds may be absent: "10:20" fails the first format and is read by this one.
        if (!hora.isValid())
            hora = QTime::fromString(h, u"HH:mm"_s);
        if (!hora.isValid())
            return {};
        if (ponto >= 0) {
            // Fractions of any length: only the milliseconds are kept.
            const QString frac = (h.mid(ponto + 1) + u"000"_s).left(3);
            // Padding comes before the cut, so ".5" becomes "500" and adds 500 ms, not 5;
            // ".123456" is cut to 123 ms.
            hora = hora.addMSecs(frac.toInt());
        }
    }
    dh.valor = QDateTime(data, hora);
    return dh;
}

QString DataParaTexto(const QDate &data)
{
    return data.isValid() ? data.toString(u"yyyy-MM-dd"_s) : QString();
}

QDate TextoParaData(const QString &texto)
{
    // Accepts a full timestamp as well as a bare date and gives the day as written, without moving
    // it to UTC. Unreadable text gives an invalid QDate, which DataParaTexto turns into an empty
    // string.
    return TextoParaDataHora(texto).valor.date();
}

QString ValorPIXParaTexto(Currency valor)
{
    return valor.roundedHalfAwayFromZero(2).toInvariantString(2);
}

Currency TextoParaValorPIX(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(u',', u'.');
    return Currency::parseInvariant(t).value_or(Currency());
}

// ---------------------------------------------------------------- keys and identifiers

namespace {

// Compares with ASCII digits, because QChar::isDigit would also accept those of other scripts.
// Empty text is not a number here, unlike soAlfanumericos, which returns true for it and leaves
// the length to its callers.
bool soDigitos(QStringView t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool soAlfanumericos(QStringView t)
{
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
}

// The length test must come first, since it is what makes t[0] and t[1] valid to read. `segundos`
// lists the characters allowed in second place; for the message, "RN" is shown as "R/N" and a
// single "C" as it is.
QString VerificarIdentificador29(const QString &texto, const QString &campo, QChar primeiro, const QString &segundos)
{
    const QString t = texto.trimmed();
    if (t.size() != 29)
        return u"Campo %1 deve conter %2 caracteres"_s.arg(campo).arg(29);
    if (t[0] != primeiro)
        return u"O %1 caractere do %2 deve ser %3"_s.arg(u"primeiro"_s, campo, QString(primeiro));
    if (!segundos.contains(t[1]))
        return u"O %1 caractere do %2 deve ser %3"_s.arg(u"segundo"_s, campo,
                                                         segundos.size() > 1 ? QString(segundos[0]) + u'/' + segundos.mid(1)
                                                                             : segundos);
    return {};
}

} // namespace

// The tests run from the narrowest form to the widest, and a key that enters the digit or "@"
// branch never falls through to a later one. Eleven digits that fail the CPF check are therefore
// no key at all, not a mobile number: that needs the "+55" prefix. Empty text reaches the last
// test and fails there on length.
TVIVoPIXTipoChave DetectarTipoChavePIX(const QString &chave)
{
    const QString k = chave.trimmed();
    if (soDigitos(k)) {
        if (k.size() == 11 && CPFValido(k))
            return TVIVoPIXTipoChave::tchCPF;
        if (k.size() == 14 && CNPJValido(k))
            return TVIVoPIXTipoChave::tchCNPJ;
        return TVIVoPIXTipoChave::tchNenhuma;
    }
    if (k.startsWith(u"+55"_s) && k.size() == 14 && soDigitos(QStringView(k).mid(3)))
        return TVIVoPIXTipoChave::tchCelular;
    if (k.contains(u'@'))
        return EmailValido(k) ? TVIVoPIXTipoChave::tchEmail : TVIVoPIXTipoChave::tchNenhuma;
    return ChaveAleatoriaValida(k) ? TVIVoPIXTipoChave::tchAleatoria : TVIVoPIXTipoChave::tchNenhuma;
}

QString VerificarChavePIX(const QString &chave)
{
    return DetectarTipoChavePIX(chave) == TVIVoPIXTipoChave::tchNenhuma ? u"Chave Inválida: %1"_s.arg(chave) : QString();
}

bool ChaveAleatoriaValida(const QString &chave)
{
    const QString k = chave.trimmed();
    if (k.size() != 36)
        return false;
    // Zero-based indexes of the dashes in the 8-4-4-4-12 layout; the length test above keeps them
    // within the text.
    for (const int p : {8, 13, 18, 23})
        if (k[p] != u'-')
            return false;
    QString semTracos = k;
    semTracos.remove(u'-');
    // All dashes were removed, so exactly 32 remaining characters prove there were four and no
    // more. Letters are not limited to hexadecimal ones.
    return semTracos.size() == 32 && soAlfanumericos(semTracos);
}

QString GerarChaveAleatoria()
{
    const QUuid id = QUuid::createUuid();
    // Id128 writes neither braces nor dashes, so the result has 32 characters and needs
    // FormatarChaveAleatoria before ChaveAleatoriaValida accepts it.
    return id.isNull() ? QString() : id.toString(QUuid::Id128);
}

QString FormatarChaveAleatoria(const QString &chave)
{
    // Cuts by position without checking, so the input must be the 32 characters without dashes;
    // text that already has them would come out with extra ones.
    const QString k = chave.trimmed();
    return k.left(8) + u'-' + k.mid(8, 4) + u'-' + k.mid(12, 4) + u'-' + k.mid(16, 4) + u'-' + k.mid(20);
}

QString VerificarTxId(const QString &txId, int maximo, int minimo)
{
    const QString t = txId.trimmed();
    // The caller sets both bounds, inclusive; with a minimum of 0 an empty TxId passes, as the
    // character test accepts empty text.
    if (t.size() < minimo)
        return u"Chave TxId inferior a %1 Caracteres"_s.arg(minimo);
    if (t.size() > maximo)
        return u"Chave TxId excede %1 Caracteres"_s.arg(maximo);
    if (!soAlfanumericos(t))
        return u"Caracteres inválidos no TxId"_s;
    return {};
}

QString VerificarIdRec(const QString &idRec)
{
    return VerificarIdentificador29(idRec, u"idRec"_s, u'R', u"RN"_s);
}

QString VerificarIdSolicRec(const QString &idSolicRec)
{
    return VerificarIdentificador29(idSolicRec, u"idSolicRec"_s, u'S', u"C"_s);
}

QString VerificarCodigoISPB(qint64 ispb)
{
    return ispb < 100000000 ? QString() : u"Código ISPB fora da Faixa, 0-99999999"_s;
}

QString VerificarEndToEndId(const QString &e2e)
{
    const QString t = e2e.trimmed();
    // An empty identifier counts as not supplied and is accepted.
    if (t.isEmpty() || (t.size() == 32 && soAlfanumericos(t)))
        return {};
    return u"EndToEndIdentification deve ser 32 caracteres alfanuméricos"_s;
}

// ---------------------------------------------------------------- payload texts

QString MascararCredenciais(const QString &texto)
{
    static const QString mascara = u"********"_s;
    // The group keeps the member name, colon and opening quote, and the match runs through the
    // closing quote, which the replacement puts back: "token":"abc" becomes "token":"********".
    static const QRegularExpression membro(
        uR"re(("(?:access_token|refresh_token|id_token|token|client_secret|private_key|password|senha)"\s*:\s*")[^"]*")re"_s,
        QRegularExpression::CaseInsensitiveOption);
    // A header value has no closing quote, so everything up to the next "|" or the end of the text
    // is masked, line breaks included.
    static const QRegularExpression autorizacao(uR"re((Authorization:\s*)[^|]*)re"_s,
                                                QRegularExpression::CaseInsensitiveOption);
    QString out = texto;
    out.replace(membro, u"\\1"_s + mascara + u'"');
    out.replace(autorizacao, u"\\1"_s + mascara + u' ');
    return out;
}

// Encodes one character at a time so that an unmappable one turns into "?" without affecting its
// neighbours. When Qt has no windows-1252 codec, Latin-1 stands in; it lacks characters such as
// the euro sign.
QByteArray TextoUmByte(const QString &texto)
{
    QStringEncoder cp1252("windows-1252");
    if (!cp1252.isValid())
        return texto.toLatin1();
    QByteArray out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        const QByteArray b = cp1252.encode(QString(c));
        out += (cp1252.hasError() || b.size() != 1) ? QByteArray("?") : b;
        // Clears the error flag; otherwise one failed character would turn those after it into "?"
        // too.
        cp1252.resetState();
    }
    return out;
}

QString CalcularCRC16DoPayload(const QString &texto)
{
    // Padded to four digits, so a CRC of 0x1D3 is written "01D3" and the field keeps its fixed
    // width.
    return u"%1"_s.arg(Crc16CcittFalse(texto.toUtf8()), 4, 16, QLatin1Char('0')).toUpper();
}

QString TextoPlanoPix(const QString &texto, int tamanho)
{
    QString out;
    // The cut comes before folding, and each remaining character yields exactly one, so the result
    // never exceeds `tamanho`.
    for (const QChar c : texto.trimmed().left(tamanho)) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u <= 0x7E) {
            out += c;
            continue;
        }
        // A letter with an accent decomposes into its base letter and the mark.
        const QString d = QString(c).normalized(QString::NormalizationForm_D);
        const char16_t base = d.isEmpty() ? 0 : d[0].unicode();
        // "ç" decomposes into "c" and a cedilla and gives "c"; the euro sign has no decomposition
        // and gives a blank.
        out += (d.size() > 1 && base >= 0x20 && base <= 0x7E) ? QChar(base) : QChar(u' ');
    }
    return out;
}

QString TextoLivrePix(const QString &texto)
{
    // A character beyond the basic plane is one blank, not one per half.
    QString semPares;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        semPares += par ? QChar(u' ') : texto[i];
        i += par ? 1 : 0;
    }
    // Symbols folded at the end would leave blanks that every reader trims
    // (the element's length would then not match what is read back).
    return TextoPlanoPix(semPares, int(semPares.size())).trimmed();
}

bool SoAsciiImprimivel(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

QString CortarEmBytesUtf8(const QString &texto, int bytes)
{
    qsizetype usados = 0, fim = 0;
    while (fim < texto.size()) {
        const char32_t u = texto.at(fim).isHighSurrogate() && fim + 1 < texto.size() && texto.at(fim + 1).isLowSurrogate()
            ? QChar::surrogateToUcs4(texto.at(fim), texto.at(fim + 1))
            : char32_t(texto.at(fim).unicode());
        // Size of the character in UTF-8. With "ação" and a limit of 4, "a" and "ç" use 3 bytes
        // and "ã" would make 5, so the result is "aç".
        const int tamanho = u < 0x80 ? 1 : u < 0x800 ? 2 : u < 0x10000 ? 3 : 4;
        if (usados + tamanho > bytes)
            break;
        usados += tamanho;
        // A character beyond the basic plane takes two UTF-16 units, so both halves are kept or
        // dropped together.
        fim += u >= 0x10000 ? 2 : 1;
    }
    return texto.left(fim);
}

// Meant for one path segment or parameter value, not a whole URL, whose ":" and "/" would be
// escaped as well. "%" is itself escaped, so encoding twice turns "%20" into "%2520".
QString CodificarURL(const QString &texto)
{
    static const QByteArray reservados = "\"%<>[\\]^`{|}#&+/:;=?@";
    QString out;
    for (const char b : TextoUmByte(texto)) {
        // Unsigned, so that the byte of "ç" prints as "E7" even where char is signed.
        const auto u = quint8(b);
        if (u <= 0x20 || u >= 127 || reservados.contains(b))
            out += u"%%1"_s.arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QChar(u);
    }
    return out;
}

QString DecodificarURL(const QString &texto)
{
    // Mirrors CodificarURL by reading the bytes as windows-1252: "%E7" gives "ç", whereas the
    // UTF-8 form "%C3%A7" would give two characters. A "+" stays a plus sign.
    const QByteArray bytes = QByteArray::fromPercentEncoding(texto.toLatin1());
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? cp1252.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace vx::pix
