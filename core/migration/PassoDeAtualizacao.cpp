/*
 * Builds the steps of a version block as plain values. A static factory fills what the step runs
 * (a text per engine, a routine, or a mark that it sends nothing), and the const methods return a
 * copy with another reaction to failure. They chain, the last reaction named wins, and a step
 * given none stays fatal.
 */
#include "core/migration/PassoDeAtualizacao.h"

namespace vx {

PassoDeAtualizacao PassoDeAtualizacao::sql(const QString &portavel)
{
    // Captured by value: the text is asked for when the block runs, after the caller's string may
    // be gone.
    return texto([portavel](const Dialect &) { return portavel; });
}

PassoDeAtualizacao PassoDeAtualizacao::sql(const QString &sqlite, const QString &postgresql)
{
    // Both texts travel with the step; the dialect picks one only when textoPara is called.
    return texto([sqlite, postgresql](const Dialect &d) { return d.isSQLite() ? sqlite : postgresql; });
}

PassoDeAtualizacao PassoDeAtualizacao::texto(Texto texto)
{
    PassoDeAtualizacao p;
    p.m_texto = std::move(texto);
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::rotina(Rotina rotina)
{
    PassoDeAtualizacao p;
    p.m_rotina = std::move(rotina);
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::naoTransportado(const QString &oQue, const QString &porque)
{
    PassoDeAtualizacao p;
    // The engine tests this flag before text or routine, so the two descriptions are never sent.
    p.m_transportado = false;
    p.m_descricao = oQue;
    p.m_porque = porque;
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::fatal(const QString &etapa) const
{
    PassoDeAtualizacao p = *this;
    p.m_reacao = ReacaoAFalha::Fatal;
    p.m_etapa = etapa;
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::aviso(const QString &prefixo) const
{
    PassoDeAtualizacao p = *this;
    p.m_reacao = ReacaoAFalha::Aviso;
    p.m_etapa = prefixo;
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::avisoPorClasse(const QString &prefixoDoBanco, const QString &prefixoGeral) const
{
    PassoDeAtualizacao p = *this;
    p.m_reacao = ReacaoAFalha::AvisoPorClasse;
    p.m_etapa = prefixoDoBanco;
    p.m_prefixoGeral = prefixoGeral;
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::rotulo(const QString &rotulo) const
{
    PassoDeAtualizacao p = *this;
    p.m_reacao = ReacaoAFalha::Rotulo;
    p.m_etapa = rotulo;
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::silenciosa() const
{
    PassoDeAtualizacao p = *this;
    p.m_reacao = ReacaoAFalha::Silenciosa;
    // The default label goes too, since a discarded failure shows none.
    p.m_etapa.clear();
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::soDepuracao(const QString &prefixo) const
{
    PassoDeAtualizacao p = *this;
    p.m_reacao = ReacaoAFalha::SoDepuracao;
    p.m_etapa = prefixo;
    return p;
}

PassoDeAtualizacao PassoDeAtualizacao::condicional(Condicao condicao) const
{
    PassoDeAtualizacao p = *this;
    p.m_reacao = ReacaoAFalha::Condicional;
    p.m_condicao = std::move(condicao);
    return p;
}

} // namespace vx
