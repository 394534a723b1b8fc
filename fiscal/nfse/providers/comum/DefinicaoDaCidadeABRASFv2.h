#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace vx::nfse {

// The provider definition (INI text) most city systems on ABRASF 2.0x
// share: the RPS, the batches, the unit send, the RPS query, the
// cancellation and the substitution in one namespace, with the city's
// version, schema, services, signing and operation names. A system gives
// only what it changes.
struct DefinicaoDaCidadeABRASFv2
{
    QString Versao;
    QString PastaSchemas;  // empty: no published schema, nothing validated
    QString Schema;        // the schema file of every message
    QString Cabecalho;     // empty: the layout's header in this version
    QString Servicos;
    QString GeralExtra;    // more [Geral] lines, as INI text
    QString NameSpace = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
    bool AssinarRps = true;
    // The element of each RPS the signature covers: the declaration, or
    // "Rps" where the identifier goes on the RPS inside it.
    QString InfElementoRps = QStringLiteral("InfDeclaracaoPrestacaoServico");
    // The element of each RPS its signature goes into.
    QString DocElementoRps = QStringLiteral("Rps");
    bool AssinarLote = true;
    bool AssinarRpsUnitario = true;
    bool AssinarRpsSubstituicao = true;
    bool AssinarCancelamento = true;
    // The substitution message signed on its "SubstituicaoNfse".
    bool AssinarSubstituicao = false;
    // The RPS query signed over the whole request (it carries no id).
    bool AssinarConsultaRps = false;
    // The batch query and the note queries (range, services rendered and
    // taken) signed the same way.
    bool AssinarConsultas = false;
    // The batch query ("ConsultarLote", "ConsultarLoteRpsEnvio") is written
    // only for a system that offers it; the others have no such message.
    bool ConsultaDeLote = false;
    // The message sections written, by name; empty: all of them.
    QStringList Secoes;
    // The operation of a section when it is not the layout's name.
    QHash<QString, QString> Operacoes;

    QString Texto() const;
};

} // namespace vx::nfse
