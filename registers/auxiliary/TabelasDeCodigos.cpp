/*
 * Describes the simple code registers as data and runs the same list, read, save and delete for
 * each of them. A screen finds its description by class name, and CadastroDeCodigos builds its SQL
 * from that description: table, key, columns and the rules each column carries. Values travel as a
 * list in the order of the description's columns, and that order links the SELECT lists, the rows
 * and the checks in Gravar. Table and column names come from these descriptions and go into the
 * SQL text, while values are bound.
 */
#include "registers/auxiliary/TabelasDeCodigos.h"

#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/procedures/SqlSupport.h"
#include "core/orm/Record.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

using Tipo = ColunaDeCodigo::Tipo;
using Valor = ColunaDeCodigo::Valor;

// Built once, on the first call, and kept until the program ends, so pointers into it stay valid.
// Fields an entry does not name keep their defaults, and the named ones must stay in the order in
// which the struct declares them. The first column of an entry matters beyond display: it is the
// one compared when duplicada is set.
const QList<TabelaDeCodigos> &TabelasDeCodigosDoCadastro()
{
    static const QList<TabelaDeCodigos> tabelas{
        {.classe = u"TF_CadGruCli"_s,
         .caption = u"Cadastro de Grupo de Clientes"_s,
         .tabela = u"t_gruc"_s,
         .chave = u"grc_cod"_s,
         .tituloDaChave = u"Código"_s,
         .colunas = {{u"grc_nom"_s, u"Descrição"_s, Tipo::Texto, 40},
                     {u"grc_cad"_s, u"Cadastro"_s, Tipo::DataHora, 0, Valor::AgoraNaCriacao, false, false},
                     {u"grc_usu"_s, u"Usuário"_s, Tipo::Texto, 10, Valor::UsuarioNaCriacao, false, false}},
         // A group is kept for good: customers name it by its text.
         .excluir = false},
        {.classe = u"TF_CadDepar"_s,
         .caption = u"Cadastro de Departamentos"_s,
         .tabela = u"t_subdep"_s,
         .chave = u"cdsbdep"_s,
         .tituloDaChave = u"Código"_s,
         .colunas = {{u"desbdep"_s, u"Descrição"_s, Tipo::Texto, 30, Valor::Maiusculas}},
         .fixas = {{u"cdemp"_s, 1}},
         .confirmarExclusao = false},
        {.classe = u"TF_CadBloq"_s,
         .caption = u"::: Cadastro de Bloqueios"_s,
         .tabela = u"t_bloq"_s,
         .chave = u"cdbloq"_s,
         .tituloDaChave = u" Código"_s,
         .colunas = {{u"debloq"_s, u" Descrição"_s, Tipo::Texto, 30},
                     {u"lib_opr"_s, u"Libera S/N"_s, Tipo::Texto, 1, Valor::Maiusculas, true, true, {u"S"_s, u"N"_s}}}},
        {.classe = u"TF_CadTabPreco"_s,
         .caption = u"::: Cadastro de Tabelas de Preço"_s,
         .tabela = u"t_tabpreco"_s,
         .chave = u"codtab"_s,
         .tituloDaChave = u" Código"_s,
         .colunas = {{u"detab"_s, u" Descrição"_s, Tipo::Texto, 30},
                     {u"txtab"_s, u"Índice"_s, Tipo::Numero},
                     {u"tptaxa"_s, u" A/D"_s, Tipo::Texto, 1, Valor::Maiusculas}}},
        {.classe = u"TF_CadMotCham"_s,
         .caption = u"Cadastro dos motivos de chamadas ao Suporte Técnico"_s,
         .tabela = u"t_motcham"_s,
         .chave = u"autocod"_s,
         .tituloDaChave = u"Código"_s,
         .colunas = {{u"descricao"_s, u"Motivo da Chamada"_s, Tipo::Texto, 60, Valor::Maiusculas, true}},
         .duplicada = u"Motivo já cadastrado"_s,
         .repetidaAtePelaPropria = true,
         .ordem = u"descricao"_s,
         .tituloDaConsulta = u"Motivo da chamada"_s},
        {.classe = u"Tf_procedimento"_s,
         .caption = u"Cadastro de procedimentos do Serviço de Atendimento ao Cliente (SAC)"_s,
         .tabela = u"t_proc"_s,
         .chave = u"autocod"_s,
         .tituloDaChave = u"Código"_s,
         .colunas = {{u"descProc"_s, u"Descrição"_s, Tipo::Texto, 60, Valor::Maiusculas, true, true, {},
                      u"Campo Descrição Obrigatório"_s}},
         .duplicada = u"Procedimento já cadastrado"_s,
         .repetidaAtePelaPropria = true,
         .ordem = u"descProc"_s,
         .tituloDaConsulta = u"Procedimento"_s},
        {.classe = u"Tf_especialidade"_s,
         .caption = u"Cadastro de Especialidades"_s,
         .tabela = u"t_especialidade"_s,
         .chave = u"autocod"_s,
         .tituloDaChave = u"Código"_s,
         .colunas = {{u"descEsp"_s, u"Especialidade"_s, Tipo::Texto, 80, Valor::Maiusculas, true, true, {},
                      u"Campo Descrição Obrigatório"_s}},
         .tituloDaConsulta = u"Descrição"_s,
         .descricaoDaLinha = true},
        // The staff: positions, salary ranges and the technical staff. A
        // position or range an employee's history holds is not removed.
        {.classe = u"Tf_cadCargo"_s,
         .caption = u"Cadastro de Cargo"_s,
         .tabela = u"t_cargo"_s,
         .chave = u"autocod"_s,
         .tituloDaChave = u"Código"_s,
         .colunas = {{u"descCargo"_s, u"Descrição"_s, Tipo::Texto, 70, Valor::Maiusculas, true, true, {},
                      u"Campo Descrição Obrigatório"_s}},
         .perguntaDeExclusao = u"Confirma Exclusão?"_s,
         .duplicada = u"Cargo já cadastrado"_s,
         .tituloDoF2 = u"Descrição"_s,
         .atalhosNosBotoes = true,
         .fundoDoTema = true},
        {.classe = u"Tf_CadInsulmoFuncionario"_s,
         .caption = u"Cadastro de Faixas Salariais"_s,
         .tabela = u"t_insulmoSalarioFuncionario"_s,
         .chave = u"autocod"_s,
         .tituloDaChave = u"Código"_s,
         .colunas = {{u"salario"_s, u"Salário"_s, Tipo::Numero, 0, Valor::Digitado, true, true, {},
                      u"Campo Salário Obrigatório"_s}},
         // Salaries are booked under the salary account of the settings.
         .contaDaConfiguracao = TabelaDeCodigos::ContaDaConfiguracao{u"codred"_s, u"CDENCARGOSALARIO"_s,
                                                                    u"Descrição"_s},
         .perguntaDeExclusao = u"Confirma Exclusão?"_s,
         .tituloDoF2 = u"Salário"_s,
         .atalhosNosBotoes = true,
         .fundoDoTema = true},
        {.classe = u"TF_Pessoal"_s,
         .caption = u"Cadastro de Pessoal"_s,
         .tabela = u"T_PESSOAL"_s,
         .chave = u"CODIGO"_s,
         .tituloDaChave = u"Código:"_s,
         .colunas = {{u"NOME"_s, u"Técnico:"_s, Tipo::Texto, 100, Valor::Maiusculas, true},
                     {u"FUNCAO"_s, u"Função:"_s, Tipo::Texto, 100, Valor::Maiusculas},
                     {u"VALORHORA"_s, u"Valor/Hora:"_s, Tipo::Texto, 20}},
         .fundoDoTema = true,
         .cancelar = true},
    };
    return tabelas;
}

// Compares the class name exactly, case included, and gives a null pointer for an unknown class.
// The pointer refers to the shared list and must not be deleted.
const TabelaDeCodigos *TabelaDeCodigosDaClasse(const QString &classe)
{
    for (const TabelaDeCodigos &t : TabelasDeCodigosDoCadastro())
        if (t.classe == classe)
            return &t;
    return nullptr;
}

// The names come in the order of m_tabela.colunas, which lets Listar and Ler match each result
// column to its description by index.
QString CadastroDeCodigos::colunasDosValores() const
{
    QStringList nomes;
    for (const ColunaDeCodigo &c : m_tabela.colunas)
        nomes << c.nome;
    return nomes.join(u", "_s);
}

QList<LinhaDeCodigo> CadastroDeCodigos::Listar()
{
    QList<LinhaDeCodigo> r;
    // The key always ends the ORDER BY, so rows with equal texts keep a fixed order: t_proc sorts
    // by "descProc, autocod", and t_gruc, which sets no ordem, by "grc_cod" alone.
    QSqlQuery q = m_session.exec(
        u"SELECT %1, %2 FROM %3 ORDER BY %4"_s.arg(m_tabela.chave, colunasDosValores(), m_tabela.tabela,
                                                  m_tabela.ordem.isEmpty() ? m_tabela.chave
                                                                           : m_tabela.ordem + u", "_s + m_tabela.chave));
    while (q.next()) {
        LinhaDeCodigo l{q.value(0).toInt(), {}};
        // Result column 0 is the key, so the value of description column i is found at i + 1; in
        // Ler, which does not select the key, it is at i.
        for (int i = 0; i < m_tabela.colunas.size(); ++i)
            l.valores << normalizado(m_tabela.colunas.at(i), q.value(i + 1));
        r << l;
    }
    return r;
}

std::optional<LinhaDeCodigo> CadastroDeCodigos::Ler(int chave)
{
    QSqlQuery q = m_session.exec(
        u"SELECT %1 FROM %2 WHERE %3 = ?"_s.arg(colunasDosValores(), m_tabela.tabela, m_tabela.chave), {chave});
    if (!q.next())
        return std::nullopt;
    LinhaDeCodigo l{chave, {}};
    for (int i = 0; i < m_tabela.colunas.size(); ++i)
        l.valores << normalizado(m_tabela.colunas.at(i), q.value(i));
    q.finish();
    return l;
}

// Gives a value the one form used on both sides, when rows are read and before they are checked
// and written. An absent number or date becomes a null QVariant, while an absent text becomes an
// empty string.
QVariant CadastroDeCodigos::normalizado(const ColunaDeCodigo &c, const QVariant &v) const
{
    switch (c.tipo) {
    case Tipo::Inteiro:
        return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : QVariant(v.toInt());
    case Tipo::Numero:
        // A blank text means that no number was given, which must not turn into zero.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            return {};
        // A value that is already a Currency passes unchanged, so normalizing twice does no harm.
        return v.typeId() == qMetaTypeId<Currency>() ? v : QVariant::fromValue(Currency::fromVariant(v));
    case Tipo::DataHora:
        return v.isNull() ? QVariant() : orm::convertTo(orm::ValueType::DateTime, v);
    case Tipo::Texto:
        break;
    }
    const QString t = v.toString().trimmed();
    // Upper case applies on reading too, so a row stored in lower case is already shown the way it
    // would be saved.
    return c.valor == Valor::Maiusculas ? t.toUpper() : t;
}

// Checks every column first, then looks for a repeated description, and only then writes; a
// refusal throws with the table untouched. usuario and agora are used when a row is created, and
// conta only for a table with contaDaConfiguracao. The caller's values are replaced at the very
// end, so after an error linha still holds what was typed.
void CadastroDeCodigos::Gravar(LinhaDeCodigo &linha, const QString &usuario, const QDateTime &agora, const QVariant &conta)
{
    // A key of zero or less marks a row not yet stored; the database then assigns its key.
    const bool nova = linha.chave <= 0;
    QStringList colunas;
    QVariantList valores;
    QVariantList gravados = linha.valores;
    // A caller may pass fewer values than there are columns; the padding keeps the index access
    // below within bounds.
    gravados.resize(m_tabela.colunas.size());
    for (int i = 0; i < m_tabela.colunas.size(); ++i) {
        const ColunaDeCodigo &c = m_tabela.colunas.at(i);
        QVariant v = linha.valores.value(i);
        // Typed text is parsed before normalizado sees it, so that a wrong number is refused with
        // the column's title. Blank text passes by and becomes a null number.
        if (c.tipo == Tipo::Numero && v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty()) {
            const std::optional<Currency> n = Currency::parse(v.toString().trimmed());
            if (!n)
                throw Error(u"\"%1\" não é um número válido em \"%2\"."_s.arg(v.toString().trimmed(), c.titulo.trimmed()));
            v = QVariant::fromValue(*n);
        }
        v = normalizado(c, v);
        // Creation stamps ignore what the caller sent for a new row. For an existing row they keep
        // the value that came with it.
        if (c.valor == Valor::AgoraNaCriacao)
            v = nova ? QVariant(agora) : gravados.at(i);
        else if (c.valor == Valor::UsuarioNaCriacao)
            v = nova ? QVariant(usuario.trimmed().toUpper()) : gravados.at(i);
        // A number is held as a Currency, which has no text of its own here:
        // only its absence leaves it empty.
        const bool vazia = c.tipo == Tipo::Numero ? v.isNull() : v.toString().trimmed().isEmpty();
        if (c.obrigatoria && vazia)
            throw Error(c.vazia.isEmpty() ? u"Informe \"%1\"!"_s.arg(c.titulo.trimmed()) : c.vazia);
        // An empty value passes here, since requiring one is the check above. The comparison
        // follows the upper-casing, so "s" typed in lib_opr has become "S" and is accepted.
        if (!c.opcoes.isEmpty() && !v.toString().isEmpty() && !c.opcoes.contains(v.toString()))
            throw Error(u"\"%1\" aceita somente %2."_s.arg(c.titulo.trimmed(), c.opcoes.join(u" ou "_s)));
        // Recorded before the skip below, so the row handed back is complete even where a column
        // stays out of the UPDATE.
        gravados[i] = v;
        if (!nova && !c.alteravel)
            continue;
        colunas << c.nome;
        // A width of 0 sets no limit; grc_nom, with 40, is cut to its first 40 characters.
        if (c.tipo == Tipo::Texto && c.largura > 0)
            v = v.toString().left(c.largura);
        // A number past what its column holds is refused alike on both
        // engines before anything is written: PostgreSQL would refuse it in
        // English and SQLite keep it.
        if (c.tipo == Tipo::Numero && !v.isNull())
            procedures::sql::fit(m_tabela.tabela, c.nome, v);
        // A Currency is turned into a form the database driver can take; other values, null
        // numbers included, go through bind.
        valores << (c.tipo == Tipo::Numero && !v.isNull() ? v.value<Currency>().toVariant() : procedures::sql::bind(v));
    }
    // Fixed columns are written on every save, on creation and on change alike: each department
    // gets cdemp = 1.
    for (const auto &[nome, valor] : m_tabela.fixas) {
        colunas << nome;
        valores << valor;
    }
    if (m_tabela.contaDaConfiguracao) {
        colunas << m_tabela.contaDaConfiguracao->coluna;
        valores << conta.toInt();
    }
    // Only the first column is compared, without outer blanks and regardless of case, so "Gerente"
    // repeats "GERENTE".
    if (!m_tabela.duplicada.isEmpty() && !m_tabela.colunas.isEmpty()) {
        const QString primeira = m_tabela.colunas.first().nome;
        QString sql = u"SELECT 1 FROM %1 WHERE %2"_s.arg(
            m_tabela.tabela, m_session.dialect().ciEquals(u"TRIM(%1)"_s.arg(primeira), u"?"_s));
        QVariantList v{gravados.value(0).toString().trimmed()};
        // With repetidaAtePelaPropria the row's own text counts as a repetition, so saving an
        // existing call reason with its description unchanged is refused. Otherwise the row's key
        // is left out of the search, as for t_cargo, where the same save goes through.
        if (!m_tabela.repetidaAtePelaPropria) {
            sql += u" AND %1 <> ?"_s.arg(m_tabela.chave);
            v << linha.chave;
        }
        if (m_session.scalar(sql, v).isValid())
            throw Error(m_tabela.duplicada);
    }
    if (nova) {
        // RETURNING brings back the key in the same statement, so no second query has to find the
        // new row. There is one placeholder per collected column, three columns giving "?, ?, ?".
        linha.chave = m_session
                          .scalar(u"INSERT INTO %1 (%2) VALUES (%3) RETURNING %4"_s.arg(
                                      m_tabela.tabela, colunas.join(u", "_s),
                                      QStringList(colunas.size(), u"?"_s).join(u", "_s), m_tabela.chave),
                                  valores)
                          .toInt();
    } else {
        // The assignments follow the order of valores, and the key is appended last for the WHERE;
        // this sequence must hold because the placeholders are matched by position.
        QStringList sets;
        for (const QString &c : colunas)
            sets << c + u" = ?"_s;
        // A key that no row has any more writes nothing.
        if (m_session.command(u"UPDATE %1 SET %2 WHERE %3 = ?"_s.arg(m_tabela.tabela, sets.join(u", "_s), m_tabela.chave),
                              valores + QVariantList{linha.chave})
            != 1)
            throw Error(u"O registro %1 não existe mais."_s.arg(linha.chave));
    }
    // Reached only after the write succeeded; the caller then sees the values in their normalized
    // form.
    linha.valores = gravados;
}

// Refuses first by the table's own rule, as for t_gruc, and then by use elsewhere. A key that no
// row has deletes nothing and raises no error, unlike the UPDATE in Gravar.
void CadastroDeCodigos::Excluir(int chave)
{
    if (!m_tabela.excluir)
        throw Error(u"Os registros de \"%1\" não podem ser excluídos."_s.arg(m_tabela.caption));
    // The check and the deletion share one transaction, and the commit is reached only when
    // neither throws. The check must come first, since it is what stops the DELETE for a key still
    // in use.
    Transaction tx(m_session);
    ExigirRegistroSemUso(m_session, m_tabela.tabela, m_tabela.chave, chave);
    m_session.command(u"DELETE FROM %1 WHERE %2 = ?"_s.arg(m_tabela.tabela, m_tabela.chave), {chave});
    tx.commit();
}

} // namespace vx::registers
