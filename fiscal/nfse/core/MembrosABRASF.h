#pragma once

#include "fiscal/dfe/codes/DFeTypes.h"
#include "fiscal/nfse/core/FormasDoFio.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

namespace vx::nfse {

class TVIVoNFSeXProvider;

// One operation of a city system on an ABRASF layout: the SOAP operation
// element, its action, how the message is carried, the namespace
// declarations of the envelope and the path of the reply, element by
// element from the root of the cleaned reply.
struct OperacaoDoMembro
{
    QString Elemento;
    QString Acao;
    TPortador Portador = TPortador::Escapado;
    QStringList NameSpaces;
    QStringList CaminhoDoRetorno;
    // What goes inside the operation element: "{mensagem}" is the carried
    // message, "{token}" the system's credential pair, "{cabecalho}" the
    // header in the same carrier as the message.
    QString Modelo = QStringLiteral("{mensagem}");
};

// A city system's row (fiscal/nfse/providers/data/membros-abrasf.ini): the
// provider value and layout versions it serves, its class (or none, when the
// layout base serves it), the base, the transport, the deltas over the
// base's settings and writer switches, its operations, the services it
// offers, the clean-up chain of its replies and the schema set its tests
// validate against ("own" when its messages have no published schema).
// Namespaces and hosts that depend on the environment are the row's
// `RaizNamespace` (Pro/Hom), which the paths of its namespaces follow.
struct MembroABRASF
{
    QString Secao;   // the row's section ("DBSeller 2.04")
    QString Sistema; // the provider value ("DBSeller")
    QStringList Versoes; // "*" for every version
    QString Classe;      // empty: the base serves it
    QString Base;
    TFormaDoFio Transporte = TFormaDoFio::Soap11;
    QString MimeType;
    QString RaizNamespaceProducao, RaizNamespaceHomologacao;
    // The namespace of the SOAP operations, by environment, when the system
    // has one of its own.
    QString NamespaceServicoProducao, NamespaceServicoHomologacao;
    // Deltas by setting name: ConfigGeral, ConfigAssinar, ConfigMsgDados,
    // ConfigWebServices, ConfigSchemas and the writer's switches.
    QHash<QString, QString> Geral, Assinar, MsgDados, WebServices, Schemas, Escritor;
    // Values a system's own class reads ("Extra.HostLinkNFSe").
    QHash<QString, QString> Extras;
    QHash<QString, OperacaoDoMembro> Operacoes;
    QStringList Servicos;
    // The credential elements some systems put in every call: "{chave}" and
    // "{autorizacao}" stand for the issuer's access and authorisation keys.
    QString Token;
    // The HTTP status is judged after the clean-up: an HTML error page the
    // chain turns into an error list is read as the city's answer, any other
    // reply outside 2xx still fails with its fault's text.
    bool StatusHttpDepoisDaLimpeza = false;
    // Every element of an operation's reply path must be there: a reply
    // without one is an error of the reading, never the whole reply read.
    bool CaminhoExato = false;
    // A namespace whose default declarations leave the message on the wire
    // (the message is signed and validated with them).
    QString MensagemSemNameSpace;
    // Reply codes that are alerts, not errors, besides "L000".
    QStringList CodigosDeAlerta;
    // HTTP headers of every request, as "name:value"; "{chave}",
    // "{autorizacao}" stand for the issuer's keys, masked in saved copies.
    QList<QPair<QString, QString>> CabecalhosHttp;
    // ConfigGeral flags the row sets false or true ("ConsultaSitLote", ...).
    QStringList Limpeza;
    QString SchemaDeTeste;
    // The form of the dates in the system's replies and in the notes it
    // returns ("FormatoData": tcDatHor year first, the layout's; tcDatVcto
    // day first; tcDatUSA month first).
    vx::dfe::TVIVoTipoCampo FormatoData = vx::dfe::TVIVoTipoCampo::tcDatHor;
    // The provider's header text travels as the SOAP header of every call
    // (beside the operation element, not inside it).
    bool CabecalhoSoap = false;

    bool ServeVersao(const QString &versao) const { return Versoes.contains(u'*') || Versoes.contains(versao); }
    const OperacaoDoMembro *Operacao(const QString &nome) const
    {
        auto it = Operacoes.constFind(nome);
        return it == Operacoes.cend() ? nullptr : &*it;
    }
    // The environment's root with `caminho` after it.
    QString NameSpace(bool producao, const QString &caminho) const
    {
        return (producao ? RaizNamespaceProducao : RaizNamespaceHomologacao) + caminho;
    }
    // The row's line-break marker (Geral.QuebradeLinha) with its escapes read.
    QString QuebraDeLinha() const;
    // The deltas of ConfigGeral, ConfigAssinar, ConfigMsgDados,
    // ConfigWebServices and the transport over the provider's settings; an
    // unknown setting raises naming the row and the key.
    // "{raiz}" in the message namespaces is the environment's root.
    void AplicarEm(TVIVoNFSeXProvider &provedor, bool producao = true) const;
};

// The rows of the city systems on the ABRASF layouts.
class TabelaDeMembrosABRASF
{
public:
    // The rows compiled in.
    static const TabelaDeMembrosABRASF &Padrao();
    // The rows of a text in the file's form; a bad row raises naming it.
    static TabelaDeMembrosABRASF DoTexto(const QString &texto);

    // The row of a system at a layout version ("1.00", "2.04"); null when
    // the system has no row for it.
    const MembroABRASF *Procurar(const QString &sistema, const QString &versao) const;
    const std::vector<MembroABRASF> &Linhas() const { return m_linhas; }

private:
    std::vector<MembroABRASF> m_linhas;
};

} // namespace vx::nfse
