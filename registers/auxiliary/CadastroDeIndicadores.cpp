/*
 * Lists and saves the indicators and supplies the salespeople and professions for their form.
 * Salvar checks the user's right, then the required fields, then writes. It doesn't look for
 * duplicates: the two CodigoComMesmo lookups, which share codigoComMesmo, are for the caller to
 * use beforehand.
 */
#include "registers/auxiliary/CadastroDeIndicadores.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "registers/auxiliary/ConsultasComuns.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {
// Listar reads these by position: 0 and 1 are the codes, 2 to 14 the texts, 15 comindic and 16
// venind. A column added or moved here changes those indexes.
const QString Colunas = u"cdindic, cdemp, deindic, apelindic, profindic, endind, bairind, cepind, bcoind, ageind, "
                        "ctaind, opctaind, celind, caubr, cnpj_cpfind, comindic, venind"_s;
}

QString VendedorDoIndicador::Texto() const
{
    // Code 7 gives "007 - " and the name; 1234 is shown in full.
    return u"%1 - %2"_s.arg(cdven, 3, 10, QLatin1Char('0')).arg(deven.trimmed());
}

QString CadastroDeIndicadores::DireitoDeIncluir()
{
    return u"CadastrodeIndicadorIncluir1"_s;
}

QString CadastroDeIndicadores::DireitoDeAlterar()
{
    return u"CadastrodeIndicadorAlterar1"_s;
}

QList<Indicador> CadastroDeIndicadores::Listar()
{
    QList<Indicador> r;
    QSqlQuery q = m_session.exec(u"SELECT %1 FROM t_cadindic ORDER BY cdindic"_s.arg(Colunas));
    while (q.next()) {
        Indicador i;
        i.cdindic = q.value(0).toInt();
        i.cdemp = q.value(1).toInt();
        // Same order as the texts in Colunas, which lets the loop fill field k from column 2 + k.
        QString *t[] = {&i.deindic, &i.apelindic, &i.profindic, &i.endind, &i.bairind, &i.cepind,
                        &i.bcoind,  &i.ageind,    &i.ctaind,    &i.opctaind, &i.celind, &i.caubr, &i.cnpjCpf};
        for (int k = 0; k < 13; ++k)
            *t[k] = q.value(2 + k).toString().trimmed();
        i.comindic = Currency::fromVariant(q.value(15));
        i.venind = q.value(16).toInt();
        r << i;
    }
    return r;
}

QStringList CadastroDeIndicadores::Profissoes()
{
    return TextosDistintos(m_session, u"t_cadindic"_s, u"profindic"_s);
}

QList<VendedorDoIndicador> CadastroDeIndicadores::VendedoresAtivos()
{
    QList<VendedorDoIndicador> r;
    QSqlQuery q = m_session.exec(u"SELECT cdven, deven FROM t_vende WHERE ativosn = 'S' ORDER BY cdven"_s);
    while (q.next())
        r << VendedorDoIndicador{q.value(0).toInt(), q.value(1).toString().trimmed()};
    return r;
}

QString CadastroDeIndicadores::NomeDoVendedor(int cdven)
{
    return m_session.scalar(u"SELECT deven FROM t_vende WHERE cdven = ?"_s, {cdven}).toString().trimmed();
}

// The pattern has no wildcards, so the whole trimmed text must match, ignoring case. `exceto` is
// the code of the row being edited, which would otherwise match itself; with several matches the
// lowest code is returned. `coluna` goes into the SQL as text and must be a fixed name.
int CadastroDeIndicadores::codigoComMesmo(const QString &coluna, const QString &texto, int exceto)
{
    // Blank text is never a duplicate, even if other rows are blank too.
    if (texto.trimmed().isEmpty())
        return 0;
    return m_session
        .scalar(u"SELECT cdindic FROM t_cadindic WHERE "_s
                    + m_session.dialect().ciLike(u"TRIM(%1)"_s.arg(coluna), u"?"_s)
                    + u" ESCAPE '\\' AND cdindic <> ? ORDER BY cdindic"_s,
                {EscaparLike(texto.trimmed()), exceto})
        .toInt();
}

int CadastroDeIndicadores::CodigoComMesmoNome(const QString &nome, int exceto)
{
    return codigoComMesmo(u"deindic"_s, nome, exceto);
}

int CadastroDeIndicadores::CodigoComMesmoApelido(const QString &apelido, int exceto)
{
    return codigoComMesmo(u"apelindic"_s, apelido, exceto);
}

// Changes `i`: the document is reduced to its digits, and a new record also receives its company
// and code. The trimming and upper case of the other texts reach only the database. An update
// leaves the row's company as it was and ignores `empresa`.
int CadastroDeIndicadores::Salvar(Indicador &i, int empresa)
{
    const bool novo = i.cdindic <= 0;
    m_direitos.exigir(novo ? DireitoDeIncluir() : DireitoDeAlterar(),
                      novo ? u"incluir indicadores"_s : u"alterar indicadores"_s);
    if (i.deindic.trimmed().isEmpty() || i.apelindic.trimmed().isEmpty())
        throw Error(u"Informe o Nome e o Apelido do indicador!"_s);
    i.cnpjCpf = TextFold::digitsOnly(i.cnpjCpf);
    // The 15 values follow the order of `colunas` below, which serves both INSERT and UPDATE;
    // change the two together.
    const QVariantList v{i.deindic.trimmed().toUpper(), i.profindic.trimmed().toUpper(), i.comindic.toVariant(),
                         i.apelindic.trimmed().toUpper(), i.venind, i.cnpjCpf, i.ctaind.trimmed(), i.opctaind.trimmed(),
                         i.ageind.trimmed(), i.bcoind.trimmed(), i.caubr.trimmed(), i.celind.trimmed(),
                         i.cepind.trimmed().toUpper(), i.bairind.trimmed().toUpper(), i.endind.trimmed().toUpper()};
    const QString colunas = u"deindic, profindic, comindic, apelindic, venind, cnpj_cpfind, ctaind, opctaind, ageind, "
                            "bcoind, caubr, celind, cepind, bairind, endind"_s;
    if (novo) {
        i.cdemp = empresa;
        i.cdindic = m_session
                        .scalar(u"INSERT INTO t_cadindic (%1, cdemp) VALUES (%2, ?) RETURNING cdindic"_s.arg(
                                    colunas, QStringList(v.size(), u"?"_s).join(u", "_s)),
                                v + QVariantList{empresa})
                        .toInt();
        return i.cdindic;
    }
    QStringList sets;
    // The names are split at comma and space, so the list above must keep exactly that separator.
    for (const QString &c : colunas.split(u", "_s))
        sets << c + u" = ?"_s;
    m_session.command(u"UPDATE t_cadindic SET %1 WHERE cdindic = ?"_s.arg(sets.join(u", "_s)), v + QVariantList{i.cdindic});
    return i.cdindic;
}

// Only the length is tested, so the argument should be bare digits, as Salvar stores them:
// 12345678000199 becomes 12.345.678/0001-99 and 12345678901 becomes 123.456.789-01.
QString CadastroDeIndicadores::DocumentoFormatado(const QString &d)
{
    if (d.size() == 14)
        return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12);
    if (d.size() == 11)
        return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9);
    return d;
}

} // namespace vx::registers
