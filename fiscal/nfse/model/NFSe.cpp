/*
 * Builds the public link of a note by filling a URL template, and holds the date formatter that
 * the template's issue-date placeholders need. LinkNFSe completes the caller's parameters from the
 * note, swaps the fixed placeholders for them, then passes each date pattern to FormatarDataHora.
 * The small helpers above only prepare text: stripped codes, a masked taxpayer number and an
 * amount with a decimal comma.
 */
#include "fiscal/nfse/model/NFSe.h"

#include "core/util/TextFold.h"

namespace vx::nfse {

using namespace Qt::StringLiterals;

namespace {

QString somenteAlfanumericos(const QString &s)
{
    QString out;
    for (QChar c : s)
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            out += c;
    return out;
}

QString cnpjComMascara(const QString &cnpj)
{
    const QString limpo = somenteAlfanumericos(cnpj);
    // Eleven characters take the CPF mask: 12345678901 becomes 123.456.789-01. Any letters are
    // dropped and the gap is filled with zeros on the left, so the mid() calls have eleven digits
    // to cut.
    if (limpo.size() == 11) {
        QString d;
        for (QChar c : limpo)
            if (c.isDigit())
                d += c;
        d = d.rightJustified(11, u'0');
        return u"%1.%2.%3-%4"_s.arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    }
    if (limpo.size() == 14) // the alphanumeric CNPJ keeps its letters
        return u"%1.%2.%3/%4-%5"_s.arg(limpo.mid(0, 2), limpo.mid(2, 3), limpo.mid(5, 3), limpo.mid(8, 4),
                                        limpo.mid(12, 2));
    // Any other length comes back as it was given, punctuation included.
    return cnpj;
}

// The amount as the original's general number format wrote it with the
// Brazilian decimal comma: no thousands separator, only the places needed.
QString valorGeral(const Decimal &v) { return v.toPlainString().replace(u'.', u','); }

} // namespace

// Assigning a fresh object also resets fields added later, with no list to maintain here.
void TNFSe::Clear() { *this = TNFSe(); }

QString FormatarDataHora(const QString &padrao, const QDateTime &valor)
{
    if (!valor.isValid())
        return {};
    const QDate d = valor.date();
    const QTime t = valor.time();
    const auto dois = [](int v) { return u"%1"_s.arg(v, 2, 10, QChar(u'0')); };
    QString out;
    // "m" right after an hour (separators between allowed) is the minute.
    bool ultimoFoiHora = false;
    qsizetype i = 0;
    while (i < padrao.size()) {
        const QChar c = padrao.at(i).toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype fim = padrao.indexOf(padrao.at(i), i + 1);
            // A quote that is never closed copies the rest of the pattern as literal text.
            const qsizetype ate = fim < 0 ? padrao.size() : fim;
            out += padrao.mid(i + 1, ate - i - 1);
            i = ate + 1;
            continue;
        }
        // The length of the run picks the width: for 5 March, "d" gives 5 and "dd" gives 05.
        qsizetype n = 1;
        while (i + n < padrao.size() && padrao.at(i + n).toLower() == c)
            ++n;
        const auto numero = [&](int v) { out += n >= 2 ? dois(v) : QString::number(v); };
        switch (c.unicode()) {
        case u'y':
            out += n <= 2 ? dois(d.year() % 100) : u"%1"_s.arg(d.year(), 4, 10, QChar(u'0'));
            ultimoFoiHora = false;
            break;
        case u'm':
            // In "dd/mm/yyyy hh:mm" the first mm is the month and the second the minute, because
            // the colon falls to the default case, which leaves ultimoFoiHora set.
            numero(ultimoFoiHora ? t.minute() : d.month());
            ultimoFoiHora = false;
            break;
        case u'd': numero(d.day()); ultimoFoiHora = false; break;
        case u'h': numero(t.hour()); ultimoFoiHora = true; break;
        case u'n': numero(t.minute()); ultimoFoiHora = false; break;
        case u's': numero(t.second()); ultimoFoiHora = false; break;
        default: out += padrao.mid(i, n); break;
        }
        i += n;
    }
    return out;
}

QString TNFSe::LinkNFSe(TLinkNFSeParam *param) const
{
    if (!param)
        return {};
    TLinkNFSeParam &p = *param;
    // A value the caller already set wins over the note's own.
    const auto preencher = [](QString &campo, const QString &valor) {
        if (campo.isEmpty())
            campo = valor;
    };
    preencher(p.CodVerificacao, CodigoVerificacao);
    preencher(p.NumNFSe, Numero);
    preencher(p.ChaveAcesso, ChaveAcesso);
    preencher(p.ValorServico, valorGeral(Servico.Valores.ValorLiquidoNfse));
    preencher(p.CNPJ, Prestador.IdentificacaoPrestador.CpfCnpj);
    preencher(p.InscMun, Prestador.IdentificacaoPrestador.InscricaoMunicipal);
    preencher(p.ID, infNFSe.ID);

    QString link = p.Ambiente == 0 ? p.ProLinkURL : p.HomLinkURL;
    // The closing % is part of each marker, so %CodVerif% cannot match inside %CodVerifSoAlfanum%.
    link.replace(u"%CodVerif%"_s, p.CodVerificacao);
    link.replace(u"%CodVerifSoAlfanum%"_s, somenteAlfanumericos(p.CodVerificacao));
    link.replace(u"%NumeroNFSe%"_s, p.NumNFSe);
    link.replace(u"%ChaveAcesso%"_s, p.ChaveAcesso);
    link.replace(u"%ValorServico%"_s, p.ValorServico);
    link.replace(u"%Cnpj%"_s, p.CNPJ);
    link.replace(u"%CnpjComMascara%"_s, cnpjComMascara(p.CNPJ));
    link.replace(u"%InscMunic%"_s, p.InscMun);
    // Accents folded first: "São Paulo" is "saopaulo" on the cities' sites.
    link.replace(u"%xMunicipio%"_s, somenteAlfanumericos(TextFold::foldAccents(p.xMunicipio)).toLower());
    link.replace(u"%ID%"_s, p.ID);

    // Each distinct issue-date placeholder, with its own pattern, is replaced
    // wherever it occurs.
    const QString marca = u"%DataEmissao:"_s;
    // The time is cut to midnight, so hour and minute patterns give zeros. An invalid issue date
    // formats as empty text, which removes the placeholder.
    const QDateTime dia = DataEmissao.isValid() ? QDateTime(DataEmissao.date(), QTime(0, 0)) : QDateTime();
    qsizetype de = 0;
    for (qsizetype inicio = link.indexOf(marca, de); inicio >= 0; inicio = link.indexOf(marca, de)) {
        const qsizetype fim = link.indexOf(u'%', inicio + marca.size());
        if (fim < 0)
            break;
        const QString marcador = link.mid(inicio, fim - inicio + 1);
        // Cuts the prefix and the closing %: "%DataEmissao:yyyymmdd%" leaves yyyymmdd, which gives
        // 20240305 for 5 March 2024.
        QString padrao = marcador.mid(marca.size(), marcador.size() - marca.size() - 1);
        if (padrao.isEmpty())
            padrao = u"dd/mm/yyyy"_s;
        const QString data = FormatarDataHora(padrao, dia);
        link.replace(marcador, data);
        // The search resumes after the inserted date, so the loop always moves forward.
        de = inicio + data.size();
    }
    return link;
}

} // namespace vx::nfse
