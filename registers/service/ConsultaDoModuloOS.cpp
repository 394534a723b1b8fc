/*
 * Keeps five fixed lookups as local statics built on first use, and runs a lookup as a prefix
 * search. Conhecida matches names against the five and returns a copy of the stored definition.
 * PesquisarNoModulo joins a definition's names into the SQL text, binds the search text and copies
 * the column names and rows into the result.
 */
#include "registers/service/ConsultaDoModuloOS.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace ConsultasDoModulo {

const ConsultaDoModulo &Especialidades()
{
    static const ConsultaDoModulo c{{u"descEsp"_s}, {u"Descrição"_s}, u"t_especialidade"_s, u"autocod"_s, {}};
    return c;
}

const ConsultaDoModulo &ProdutosDeServico()
{
    static const ConsultaDoModulo c{{u"deitem"_s}, {u"Descrição"_s}, u"t_itens"_s, u"cditem"_s,
                                    u" ServicoSN = 'S'   "_s};
    return c;
}

const ConsultaDoModulo &Tecnicos()
{
    static const ConsultaDoModulo c{{u"Nome"_s}, {u"Técnico"_s}, u"t_tecnico"_s, u"autocod"_s, {}};
    return c;
}

const ConsultaDoModulo &Procedimentos()
{
    static const ConsultaDoModulo c{{u"descProc"_s}, {u"Descrição"_s}, u"t_proc"_s, u"autocod"_s, {}};
    return c;
}

const ConsultaDoModulo &Acessorios()
{
    static const ConsultaDoModulo c{{u"descAcess"_s}, {u"Descrição"_s}, u"t_acessorio"_s, u"autocod"_s, {}};
    return c;
}

std::optional<ConsultaDoModulo> Conhecida(const QStringList &campos, const QString &tabela, const QString &campoRetorno,
                                          const QString &filtro)
{
    // Blanks around the text and letter case do not count, so the padded condition of
    // ProdutosDeServico still matches "servicosn = 's'".
    auto iguais = [](const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; };
    for (const ConsultaDoModulo *c : {&Especialidades(), &ProdutosDeServico(), &Tecnicos(), &Procedimentos(), &Acessorios()}) {
        // The size test must come before the loop below, which indexes both lists with the same i.
        if (!iguais(c->tabela, tabela) || !iguais(c->campoRetorno, campoRetorno) || !iguais(c->filtro, filtro) ||
            c->campos.size() != campos.size())
            continue;
        bool mesmos = true;
        for (qsizetype i = 0; i < campos.size(); ++i)
            mesmos = mesmos && iguais(c->campos[i], campos[i]);
        if (mesmos)
            return *c;
    }
    return std::nullopt;
}

} // namespace ConsultasDoModulo

ResultadoDoModulo PesquisarNoModulo(Session &session, const ConsultaDoModulo &c, const QString &texto)
{
    const QString primeiro = c.campos.value(0);
    // The backslash named in ESCAPE goes with EscaparLike below; the final % is joined after the
    // escaping so that it stays a wildcard.
    QString sql = u"SELECT * FROM %1 WHERE %2"_s.arg(c.tabela, session.dialect().ciLike(primeiro, u"?"_s) + u" ESCAPE '\\'"_s);
    if (!c.filtro.trimmed().isEmpty())
        sql += u" and "_s + c.filtro;
    sql += u" ORDER BY %1"_s.arg(primeiro);
    QSqlQuery q = session.exec(sql, {EscaparLike(texto) + u'%'});
    ResultadoDoModulo r;
    // Column names come from the record, not from a row, so they are filled even when nothing
    // matches.
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        r.colunas << rec.fieldName(i);
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < rec.count(); ++i)
            l << q.value(i);
        r.linhas.append(l);
    }
    return r;
}

} // namespace vx::registers
