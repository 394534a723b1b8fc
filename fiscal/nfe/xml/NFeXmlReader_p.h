#pragma once

// The group readers of TNFeXmlReader; not part of the public interface.

#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/codes/DFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeLeituraCampos.h"

#include <string>

namespace vx::nfe::detail {

using Node = const TVIVoXmlNode *;

struct LeitorGruposNFe
{
    TNFe &nfe;
    TNFeLeituraCampos &c;

    // A tag of the layout as the lookups take it. The readers name their tags
    // with literals of the program, which live as long as it does: the text is
    // used where it stands instead of being copied for every field read.
    static QString nome(const char16_t *tag)
    {
        return QString::fromRawData(reinterpret_cast<const QChar *>(tag),
                                    qsizetype(std::char_traits<char16_t>::length(tag)));
    }

    // Children in the document's namespace only (see TNFeLeituraCampos).
    Node f(Node pai, const char16_t *tag) const { return c.filho(pai, nome(tag)); }
    Node fa(Node pai, const char16_t *tag) const { return c.filho(pai, nome(tag)); }
    std::vector<TVIVoXmlNode *> todos(Node pai, const char16_t *tag) const
    {
        return c.filhos(pai, nome(tag));
    }
    std::vector<TVIVoXmlNode *> todosAnyNs(Node pai, const char16_t *tag) const { return todos(pai, tag); }

    // Typed reads of a child into a model property.
    void ler(QString &v, Node p, const char16_t *t) { v = c.texto(p, nome(t)); }
    void ler(int &v, Node p, const char16_t *t) { v = c.inteiro(p, nome(t)); }
    void ler(vx::Currency &v, Node p, const char16_t *t) { v = c.moeda(p, nome(t)); }
    void ler(Decimal &v, Node p, const char16_t *t) { v = c.decimal(p, nome(t)); }
    void ler(QDateTime &v, Node p, const char16_t *t) { v = c.data(p, nome(t)); }
    template <class E>
    void cod(E &v, Node p, const char16_t *t, E (*conv)(bool &, const QString &), const char *tipo,
             bool obrigatorio = false)
    {
        v = c.codigo(p, nome(t), conv, tipo, obrigatorio);
    }
    template <class E> void estrito(E &v, Node p, const char16_t *t, E (*conv)(const QString &))
    {
        v = conv(c.texto(p, nome(t)));
    }
    QString cnpjCpf(Node p) { return c.cnpjCpf(p); }
    // A code some writers put with leading zeros ("01"): read as a number
    // first, so "01" and "1" are the same member; a code the table does not
    // list is a problem.
    template <class E>
    void codNumerico(E &v, Node p, const char16_t *t, E (*conv)(bool &, const QString &), const char *tipo)
    {
        const QString tag = nome(t);
        bool ok = false;
        v = conv(ok, QString::number(c.inteiro(p, tag)));
        if (const QString lido = c.texto(p, tag); !ok && !lido.isEmpty())
            c.codigoDesconhecido(p, tag, lido, tipo);
    }
    // An observation (obsCont, obsFisco): the xCampo attribute and the text.
    template <class O> void observacao(O &o, Node n)
    {
        if (n->HasAttribute(QStringLiteral("xCampo")))
            o.xCampo = n->Attribute(QStringLiteral("xCampo"));
        ler(o.xTexto, n, u"xTexto");
    }

    bool de3() const { return nfe.infNFe.Versao >= 3.0 - 1e-9; }
    bool de4() const { return nfe.infNFe.Versao >= 4.0 - 1e-9; }

    // "1" yes, "0" no, missing nothing; anything else is a problem.
    TIndicadorEx simNao(Node p, const char16_t *t);

    void lerProtocolo(Node protNFe);
    void lerInfNFe(Node infNFe);
    void lerIde(Node ide);
    void lerReferencia(Node nfref);
    void lerEmit(Node emit);
    void lerAvulsa(Node avulsa);
    void lerDest(Node dest);
    void lerLocal(TLocal &l, Node n);
    void lerEndereco(TEndereco &e, Node n);
    void lerAgropecuario(Node agro);
    void lerInfNFeSupl(Node supl);

    void lerDet(Node det);
    void lerProd(TProd &p, Node prod);
    void lerComb(TComb &cb, Node comb);

    void lerImposto(TDetCollectionItem &item, Node imposto);
    void lerICMS(TICMS &icms, Node icmsNode);
    void lerIBSCBS(TIBSCBS &g, Node n);
    QDateTime competencia(Node p, const char16_t *t);

    void lerTotal(Node total);
    void lerTransp(Node transp);
    void lerCobrPag(Node infNFe);
    void lerInfAdic(Node infAdic);
    void lerCana(Node cana);
    void lerFechamento(Node infNFe);
};

} // namespace vx::nfe::detail
