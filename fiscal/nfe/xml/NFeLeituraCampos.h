#pragma once

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfe/codes/DFe.h"

#include "core/util/Currency.h"

#include <QDateTime>
#include <QList>
#include <vector>
#include <QString>

namespace vx::dfe {
class TVIVoXmlNode;
}

namespace vx::nfe {

// A value of a read document that was not taken as written: the reader never
// silently turns "12a3" into 123, "-5" into 5, an unknown environment into
// production or an unknown payment into cash. The field gets the layout's
// empty value (or, for a code, the table's first member) and the caller sees
// why here.
struct TNFeProblemaLeitura
{
    enum class Tipo {
        NumeroInvalido,     // stray characters in an integer or decimal
        NumeroNegativo,     // a sign where the layout has none
        NumeroForaDoLimite, // more digits than the field can hold
        CodigoDesconhecido, // a code its table does not list
        CampoObrigatorio,   // a code the document cannot do without is missing
        VersaoNaoSuportada  // a layout version the reader does not know
    };
    Tipo tipo = Tipo::NumeroInvalido;
    QString caminho; // "infNFe/det[2]/prod/vProd"
    QString valor;   // the text as written
    QString mensagem;
};

// Typed reading of the fields of one document with the lenient rules of the
// reader: a missing element gives the empty value of its type; what cannot be
// read is recorded as a problem instead of being guessed. In strict mode the
// first problem raises EVIVoNFeException with its message.
class TNFeLeituraCampos
{
public:
    bool Estrito = false;

    void Limpar() { m_problemas.clear(); }
    const QList<TNFeProblemaLeitura> &Problemas() const { return m_problemas; }
    // One problem a line, CR LF after each.
    QString ProblemasTexto() const;

    // The namespace of the document being read: only its elements are read,
    // so an element of another namespace that shares a layout name (an
    // extension a peer put in, a forged group) is never taken for the
    // NF-e's. The reader sets it from the document element.
    QString NamespaceDocumento;

    // The child of `pai` with local name `tag` in the document's namespace
    // (null when `pai` is null); a prefix bound to it reads the same.
    const TVIVoXmlNode *filho(const TVIVoXmlNode *pai, const QString &tag) const;
    const TVIVoXmlNode *filhoAnyNs(const TVIVoXmlNode *pai, const QString &tag) const { return filho(pai, tag); }
    std::vector<TVIVoXmlNode *> filhos(const TVIVoXmlNode *pai, const QString &tag) const;
    // Where a node sits in its document, for the messages.
    static QString caminho(const TVIVoXmlNode *no);

    QString texto(const TVIVoXmlNode *pai, const QString &tag) const;
    // Digits only, optionally surrounded by blanks; anything else is 0 and a problem.
    int inteiro(const TVIVoXmlNode *pai, const QString &tag);
    qint64 inteiro64(const TVIVoXmlNode *pai, const QString &tag);
    // "." or "," as separator; a sign is a problem (kept when `comSinal`).
    Decimal decimal(const TVIVoXmlNode *pai, const QString &tag, bool comSinal = false);
    vx::Currency moeda(const TVIVoXmlNode *pai, const QString &tag) { return decimal(pai, tag).toCurrency(); }
    double real(const TVIVoXmlNode *pai, const QString &tag) { return decimal(pai, tag).toDouble(); }
    // The CNPJ (14 digits) of the group, or its CPF (11 digits) when it has
    // no CNPJ. Any other length, or anything but digits, is a problem and
    // reads as empty: a 12-digit CPF would otherwise be written back as a CNPJ.
    QString cnpjCpf(const TVIVoXmlNode *pai);
    // Year-month-day (with or without time); the year 0000 and a missing
    // element give an invalid (unset) date-time; a text that is no date raises.
    // A date-time keeps the UTC offset it was written with (a 2015 summer-time
    // "-02:00" stays -02:00), so it is written back as it was read.
    QDateTime data(const TVIVoXmlNode *pai, const QString &tag) const;
    QDateTime dataHora(const TVIVoXmlNode *pai, const QString &tag) const { return data(pai, tag); }
    QDateTime hora(const TVIVoXmlNode *pai, const QString &tag) const;

    // A code through a lenient table converter (ok flag). An unlisted code
    // gives the converter's answer (the first row) and a problem; an empty code
    // gives the converter's answer for "" and, when `obrigatorio`, a problem.
    template <class E>
    E codigo(const TVIVoXmlNode *pai, const QString &tag, E (*conv)(bool &, const QString &), const char *tipo,
             bool obrigatorio = false)
    {
        const QString t = texto(pai, tag);
        bool ok = false;
        const E v = conv(ok, t);
        verificarCodigo(ok, pai, tag, t, tipo, obrigatorio);
        return v;
    }

    void registrar(TNFeProblemaLeitura::Tipo tipo, const QString &caminho, const QString &valor,
                   const QString &mensagem);
    // The problem of a code `t` of child `tag` that table `tipo` does not list.
    void codigoDesconhecido(const TVIVoXmlNode *pai, const QString &tag, const QString &t, const char *tipo);

private:
    void verificarCodigo(bool ok, const TVIVoXmlNode *pai, const QString &tag, const QString &t, const char *tipo,
                         bool obrigatorio);
    QList<TNFeProblemaLeitura> m_problemas;
};

} // namespace vx::nfe
