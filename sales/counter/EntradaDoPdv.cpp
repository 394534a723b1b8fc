/*
 * Interprets what is typed or scanned in the counter's entry box, and the buyer's document from
 * its prompt. An entry can pass a key filter, a validity test and a clean-up; it is then sorted by
 * its letters, length and first character, and a scale label is split by fixed character positions
 * into product code and quantity. These functions keep no state between calls, so the caller hands
 * each one the text and settings it needs. Unreadable label digits raise vx::Error, while a
 * refused document comes back as a text in the result.
 */
#include "sales/counter/EntradaDoPdv.h"

#include "core/util/Error.h"

namespace vx::sales {

bool TeclaAceitaNaPesquisa(QChar c, bool ctrl)
{
    if (ctrl)
        return true;
    const char16_t u = c.unicode();
    if (u == 8 || u == 13 || u == 27 || u == 22 || u == u' ' || u == u'%' || u == u'*' || u == u',')
        return true;
    // The ranges compare code units because QChar::isLetter would also let "é" through.
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

QString MensagemVirgulaEmNumero()
{
    return QStringLiteral("Caracter inválido na pesquisa!!!");
}

namespace {

// Unicode letters count, so a pasted "É" makes the text a description although the key filter
// drops it.
bool temLetra(const QString &t)
{
    for (QChar c : t)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

ValidacaoDaPesquisa ValidarPesquisa(const QString &texto)
{
    // front() below needs at least one character, so an empty text is accepted first.
    if (texto.isEmpty())
        return ValidacaoDaPesquisa::Aceita;
    static const QString proibidos = QStringLiteral("!\"#$&'()*+-=@^_`~");
    // Just the first character is tested: "*5" is refused here, "5*" is not.
    if (proibidos.contains(texto.front()))
        return ValidacaoDaPesquisa::Recusada;
    // Letters are looked for before the comma, so "ARROZ 1,5" is a valid search and "1,5" is not.
    if (temLetra(texto))
        return ValidacaoDaPesquisa::Aceita;
    if (texto.contains(u','))
        return ValidacaoDaPesquisa::VirgulaEmNumero;
    return ValidacaoDaPesquisa::Aceita;
}

std::optional<int> VendedorDaEntrada(const QString &texto)
{
    if (texto.size() < 2 || texto.at(0) != u'V' || texto.at(1) != u'0')
        return std::nullopt;
    bool ok = false;
    // "V012" gives 12, and so does "V0123", as three characters are read. "V0AB" gives 0, which
    // still differs from no value: the entry had the salesperson's form.
    const int codigo = texto.mid(1, 3).toInt(&ok);
    return ok ? codigo : 0;
}

TipoDeEntrada ClassificarEntrada(const QString &t)
{
    if (temLetra(t))
        return TipoDeEntrada::Descricao;
    // A short text stays a code whatever it starts with: "2000123" has 7 characters. This test
    // also guarantees that front() below has a character to read.
    if (t.size() <= 7)
        return TipoDeEntrada::Codigo;
    if (t.front() == u'2' || t.front() == u'3')
        return TipoDeEntrada::Etiqueta;
    return TipoDeEntrada::CodigoDeBarras;
}

QString CodigoDaEtiqueta(const QString &t, const ModoDaEtiqueta &modo)
{
    if (!modo.modo2)
        return t.mid(1, 6);
    if (t.startsWith(u'3'))
        return t.mid(1, 5);
    const QString digitos = modo.digitosModo2.trimmed();
    if (!digitos.isEmpty()) {
        bool ok = false;
        const int n = digitos.toInt(&ok);
        // With the setting "3", "2045..." yields "045" and then "00045"; with "6", "2001234..."
        // yields "001234", cut to "00123". A setting that is zero or no number leaves an empty
        // part, which becomes "00000".
        const QString parte = t.mid(1, ok && n > 0 ? n : 0).left(5);
        const qint64 codigo = parte.toLongLong(&ok);
        return QStringLiteral("%1").arg(ok ? codigo : 0, 5, 10, QChar(u'0'));
    }
    return t.mid(1, 4);
}

std::optional<Currency> QuantidadeDaEtiqueta(const QString &t, const ModoDaEtiqueta &modo, Currency preco)
{
    if (t.size() < 8 || (t.front() != u'2' && t.front() != u'3'))
        return std::nullopt;
    if (modo.modo2) {
        if (t.startsWith(u'3')) {
            bool ok = false;
            const qint64 n = t.mid(7, 6).toLongLong(&ok);
            if (!ok)
                throw Error(QStringLiteral("Etiqueta de balança inválida: \"%1\".").arg(t));
            // The six digits carry four decimals: "012500" is 12500 / 10000 = 1.25.
            return Currency::fromInt(n) / 10000;
        }
        bool ok = false;
        const qint64 centavos = t.mid(7, 5).toLongLong(&ok);
        if (!ok)
            throw Error(QStringLiteral("Etiqueta de balança inválida: \"%1\".").arg(t));
        // Tested before the division below, which a zero price would break.
        if (preco <= Currency())
            throw Error(QStringLiteral("O produto da etiqueta não tem preço de venda: não é possível calcular a "
                                       "quantidade pelo valor da etiqueta."));
        // "01050" is 10.50; at a unit price of 4.20 the quantity is 2.5.
        return Currency::fromInt(centavos) / 100 / preco;
    }
    if (!t.startsWith(u'2'))
        return std::nullopt;
    // The digits "01" and "250" are joined as "01,250", that is 1.25.
    const auto q = Currency::parse(QString(t.mid(7, 2) + u',' + t.mid(9, 3)));
    if (!q)
        throw Error(QStringLiteral("Etiqueta de balança inválida: \"%1\".").arg(t));
    return *q;
}

QString LimparEntrada(const QString &texto)
{
    QString t = texto;
    t.remove(u'.');
    t.remove(u'-');
    t.remove(u'/');
    return t;
}

} // namespace vx::sales

#include "core/util/Documents.h"

namespace vx::sales {

DocumentoDoConsumidor AvaliarDocumentoDoConsumidor(const QString &digitado, bool consumidorPadrao)
{
    QString d = digitado;
    d.remove(u'.');
    d.remove(u'-');
    d.remove(u'/');
    // Trimmed after the separators are gone, so that an untouched mask of blanks, dots and dash
    // ends up empty and not incomplete.
    d = d.trimmed();
    DocumentoDoConsumidor r;
    if (d.isEmpty()) {
        // Stored as the anonymous document; the screen shows nothing.
        r.CPFNFC = QStringLiteral("00000000000");
        r.mostrado.clear();
        r.rotulo = QStringLiteral("CPF.:");
        return r;
    }
    // A blank left inside means a gap in the mask, even when the length happens to be right.
    if (d.contains(u' ') || (d.size() != 11 && d.size() != 14)) {
        r.erro = QStringLiteral("Documento incompleto: informe os 11 dígitos do CPF ou os 14 do CNPJ.");
        return r;
    }
    bool digitos = true;
    for (QChar c : d)
        digitos = digitos && c.isDigit();
    if (d.size() == 11) {
        if (!digitos || !ValidaCPF(d)) {
            r.erro = QStringLiteral("CPF inválido: confira os dígitos informados.");
            return r;
        }
    } else {
        if (!ValidaCNPJ(d)) {
            r.erro = QStringLiteral("CNPJ inválido: confira os dígitos informados.");
            return r;
        }
        // Tested after the check digits, so a mistyped CNPJ is reported as invalid before the
        // customer is asked for.
        if (consumidorPadrao) {
            r.erro = QStringLiteral("A NFC-e não aceita CNPJ como destinatário. Identifique o cliente (F3) para "
                                    "emitir uma NF-e para a empresa.");
            return r;
        }
    }
    r.CPFNFC = d;
    r.mostrado = FormataCpfCnpj(d);
    // A formatted CPF has 14 characters and a formatted CNPJ has 18, so the length picks the
    // label.
    r.rotulo = r.mostrado.size() > 14 ? QStringLiteral("CNPJ.:") : QStringLiteral("CPF.:");
    return r;
}

} // namespace vx::sales
