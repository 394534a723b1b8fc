#pragma once

#include "core/db/Dialect.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace vx {

class Session;
class ContextoDoPasso;

// What the engine does when a statement of a block fails.
enum class ReacaoAFalha {
    Fatal,           // recorded, then the silent abort: ends a protected block, elsewhere the run
    Aviso,           // recorded with a prefix (step "Atualizacao do Banco"); the run goes on
    AvisoPorClasse,  // as Aviso, one prefix for a database-engine error and another for any other
    Rotulo,          // recorded with its own label as the step; the run goes on
    Silenciosa,      // discarded
    SoDepuracao,     // prefix + message to the debug output only; the failure flag stays as it is
    Condicional,     // the statement's own handler decides
};

// One statement of a version block: its text for the running engine, or a
// routine that sends its own statements, and its reaction to a failure.
class PassoDeAtualizacao
{
public:
    using Texto = std::function<QString(const Dialect &)>;
    using Rotina = std::function<void(ContextoDoPasso &)>;
    // Handler of a conditional reaction: the failed statement's message and
    // whether the database engine raised it.
    using Condicao = std::function<void(ContextoDoPasso &, const QString &mensagem, bool erroDoBanco)>;

    // The same text on both engines.
    static PassoDeAtualizacao sql(const QString &portavel);
    static PassoDeAtualizacao sql(const QString &sqlite, const QString &postgresql);
    static PassoDeAtualizacao texto(Texto texto);
    static PassoDeAtualizacao rotina(Rotina rotina);
    // A statement of the original that has no counterpart here: kept in the
    // registry so the block's history stays whole, it sends nothing.
    static PassoDeAtualizacao naoTransportado(const QString &oQue, const QString &porque);

    PassoDeAtualizacao fatal(const QString &etapa) const;
    PassoDeAtualizacao aviso(const QString &prefixo) const;
    PassoDeAtualizacao avisoPorClasse(const QString &prefixoDoBanco, const QString &prefixoGeral) const;
    PassoDeAtualizacao rotulo(const QString &rotulo) const;
    PassoDeAtualizacao silenciosa() const;
    PassoDeAtualizacao soDepuracao(const QString &prefixo) const;
    PassoDeAtualizacao condicional(Condicao condicao) const;

    ReacaoAFalha reacao() const { return m_reacao; }
    // The step of a fatal failure, the prefix of a warning or of a debug
    // line, or the own label.
    QString etapa() const { return m_etapa; }
    QString prefixoGeral() const { return m_prefixoGeral; }
    bool transportado() const { return m_transportado; }
    QString descricao() const { return m_descricao; }
    QString porque() const { return m_porque; }

    bool ehRotina() const { return bool(m_rotina); }
    QString textoPara(const Dialect &dialect) const { return m_texto ? m_texto(dialect) : QString(); }
    const Rotina &rotinaDoPasso() const { return m_rotina; }
    const Condicao &condicao() const { return m_condicao; }

private:
    Texto m_texto;
    Rotina m_rotina;
    Condicao m_condicao;
    ReacaoAFalha m_reacao = ReacaoAFalha::Fatal;
    QString m_etapa = QStringLiteral("Atualizacao do Banco");
    QString m_prefixoGeral;
    QString m_descricao;
    QString m_porque;
    bool m_transportado = true;
};

// How a block opens and what a fatal failure inside it does.
enum class TipoDeBloco {
    ProtegidoAlvoMantido,  // a fatal failure skips the rest of the block; nothing is written
    ProtegidoAlvoGravado,  // a fatal failure skips the rest and writes the block's own version
    AbertoAberturaPrimeiro,// opening, then the target; a fatal failure ends the run
    AbertoAlvoPrimeiro,    // target, then the opening (which writes it); a fatal failure ends the run
    AbertoSemAbertura,     // target only; a fatal failure ends the run
    Simples,               // nothing: the target stays the previous block's; a fatal failure ends the run
};

// A version block: it runs when the stored version at the start of the run
// is lower than its gate. Its target is the gate. An opening step name gives
// the block an opening (always for the protected-kept and open-with-opening
// kinds; optional for protected-written).
struct BlocoDeAtualizacao
{
    QString portao;
    TipoDeBloco tipo = TipoDeBloco::Simples;
    QString etapaDeAbertura;
    QList<PassoDeAtualizacao> passos;
};

} // namespace vx
