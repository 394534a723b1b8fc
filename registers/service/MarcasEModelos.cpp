#include "registers/service/MarcasEModelos.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/db/ValoresSql.h"
#include "core/util/LeitorTabular.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

MarcaDeEquipamento LerMarca(QSqlQuery &q)
{
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toString().trimmed()};
}

ModeloDeEquipamento LerModelo(QSqlQuery &q)
{
    if (!q.next())
        return {};
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed()};
}

// What T_CHLIST's TIPO and MODELO hold.
constexpr qsizetype LarguraDaChaveDaLista = 100;

// A type or model as the check list binds it: trimmed, at most what its
// column holds (a type of the file may be longer; PostgreSQL would refuse
// it, SQLite store it whole), and an empty one as an empty text, never
// NULL. SQLite binds a null text as NULL, which equals nothing, so a list of
// no type or no model would never be found or replaced there, as it is on
// PostgreSQL.
QString ChaveDaLista(const QString &texto)
{
    const QString t = texto.trimmed().left(LarguraDaChaveDaLista).trimmed();
    return t.isNull() ? QString(u""_s) : t;
}

// The rows of one type and model, whatever the case of their letters: the
// shop's database compared texts so, and a model typed in small letters is
// the list stored in capitals, shown and replaced as one.
QString DoPar(const Session &s)
{
    return s.dialect().ciEquals(u"TIPO"_s, u"?"_s) + u" AND "_s + s.dialect().ciEquals(u"MODELO"_s, u"?"_s);
}

// A brand or model named by its text, whatever the case of its letters:
// the shop's database compared texts so, and the boxes write in capitals, so
// one stored as "Samsung" is the one typed, never a second one beside it.
QString DeTexto(const Session &s, const QString &coluna)
{
    return s.dialect().ciEquals(coluna, u"?"_s);
}

// Of the rows of that text in any letters, the one stored exactly as typed
// comes first: "SAMSUNG" typed is the stored "SAMSUNG", never an older
// "Samsung" beside it, which a save would rename and a delete remove.
QString OIgualPrimeiro(const QString &coluna)
{
    return u"ORDER BY CASE WHEN %1 = ? THEN 0 ELSE 1 END, autocod"_s.arg(coluna);
}

bool Usado(Session &s, const QStringList &consultas, int chave)
{
    for (const QString &sql : consultas)
        if (s.scalar(sql, {chave}).isValid())
            return true;
    return false;
}

} // namespace

QList<MarcaDeEquipamento> MarcasEModelos::Marcas()
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, descMarca FROM t_marca ORDER BY descMarca"_s);
    QList<MarcaDeEquipamento> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed()});
    return out;
}

MarcaDeEquipamento MarcasEModelos::GetMarca(const QString &descricao)
{
    // An empty text names no brand, not a stored one of no description: an
    // empty screen would otherwise show it, and delete it.
    if (descricao.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_session.exec(u"SELECT autocod, descMarca FROM t_marca WHERE %1 %2"_s.arg(
                                     DeTexto(m_session, u"descMarca"_s), OIgualPrimeiro(u"descMarca"_s)),
                                 {descricao.trimmed(), descricao.trimmed()});
    return LerMarca(q);
}

MarcaDeEquipamento MarcasEModelos::Marca(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, descMarca FROM t_marca WHERE autocod = ?"_s, {autocod});
    return LerMarca(q);
}

int MarcasEModelos::SalvarMarca(MarcaDeEquipamento &m)
{
    if (m.descMarca.trimmed().isEmpty())
        throw Error(u"Campo Descrição Obrigatório"_s);
    if (m.autocod > 0)
        m_session.command(u"UPDATE t_marca SET descMarca = ? WHERE autocod = ?"_s, {m.descMarca.trimmed(), m.autocod});
    else
        m.autocod = m_session
                        .scalar(u"INSERT INTO t_marca (descMarca) VALUES (?) RETURNING autocod"_s, {m.descMarca.trimmed()})
                        .toInt();
    return m.autocod;
}

void MarcasEModelos::ExcluirMarca(int autocod)
{
    if (autocod <= 0)
        return;
    // The schema keeps no foreign keys: the rows that name the brand are asked here.
    if (Usado(m_session,
              {u"SELECT 1 FROM t_modelo WHERE cdMarca = ?"_s, u"SELECT 1 FROM t_equip WHERE cdMarca = ?"_s,
               u"SELECT 1 FROM t_reclaCli WHERE cdMarca = ?"_s, u"SELECT 1 FROM t_equipCli WHERE cdMarca = ?"_s},
              autocod))
        throw Error(u"Erro ao excluir a marca!"_s);
    m_session.command(u"DELETE FROM t_marca WHERE autocod = ?"_s, {autocod});
}

ModeloDeEquipamento MarcasEModelos::GetModelo(const QString &descricao)
{
    // As for brands: an empty text names no model.
    if (descricao.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_session.exec(u"SELECT autocod, cdMarca, descModelo FROM t_modelo WHERE %1 %2"_s.arg(
                                     DeTexto(m_session, u"descModelo"_s), OIgualPrimeiro(u"descModelo"_s)),
                                 {descricao.trimmed(), descricao.trimmed()});
    return LerModelo(q);
}

ModeloDeEquipamento MarcasEModelos::GetModelo(const QString &descricao, int cdMarca)
{
    if (descricao.trimmed().isEmpty())
        return {};
    QSqlQuery q = m_session.exec(u"SELECT autocod, cdMarca, descModelo FROM t_modelo WHERE cdMarca = ? AND %1 %2"_s.arg(
                                     DeTexto(m_session, u"descModelo"_s), OIgualPrimeiro(u"descModelo"_s)),
                                 {cdMarca, descricao.trimmed(), descricao.trimmed()});
    return LerModelo(q);
}

ModeloDeEquipamento MarcasEModelos::Modelo(int autocod)
{
    QSqlQuery q = m_session.exec(u"SELECT autocod, cdMarca, descModelo FROM t_modelo WHERE autocod = ?"_s, {autocod});
    return LerModelo(q);
}

int MarcasEModelos::SalvarModelo(ModeloDeEquipamento &m, const QString &textoDaMarca)
{
    if (m.descModelo.trimmed().isEmpty())
        throw Error(u"Campo Descrição Obrigatório"_s);
    const MarcaDeEquipamento marca = GetMarca(textoDaMarca);
    if (textoDaMarca.trimmed().isEmpty() || marca.autocod <= 0)
        throw Error(u"Campo Marca Obrigatório"_s);
    m.cdMarca = marca.autocod;
    // A model is one brand's: the same description under another brand is
    // another model, never this one moved over.
    m.autocod = GetModelo(m.descModelo, marca.autocod).autocod;
    const QVariantList v{marca.autocod, m.descModelo.trimmed()};
    if (m.autocod > 0)
        m_session.command(u"UPDATE t_modelo SET cdMarca = ?, descModelo = ? WHERE autocod = ?"_s, v + QVariantList{m.autocod});
    else
        m.autocod = m_session.scalar(u"INSERT INTO t_modelo (cdMarca, descModelo) VALUES (?, ?) RETURNING autocod"_s, v)
                        .toInt();
    return m.autocod;
}

void MarcasEModelos::ExcluirModelo(int autocod)
{
    if (autocod <= 0)
        return;
    if (Usado(m_session,
              {u"SELECT 1 FROM t_equip WHERE cdModelo = ?"_s, u"SELECT 1 FROM t_reclaCli WHERE cdModelo = ?"_s,
               u"SELECT 1 FROM t_equipCli WHERE cdModelo = ?"_s},
              autocod))
        throw Error(u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s);
    m_session.command(u"DELETE FROM t_modelo WHERE autocod = ?"_s, {autocod});
}

QStringList TiposEModelos::ModelosDo(const QString &tipo) const
{
    QStringList out;
    for (const auto &[t, m] : pares)
        if (t == tipo)
            out << m;
    return out;
}

TiposEModelos TiposEModelos::Fixos()
{
    TiposEModelos t;
    t.tipos = {u"Veículo"_s, u"Casa"_s,       u"Apartamento"_s,     u"Sala"_s,       u"Galpão"_s,
               u"Loja"_s,    u"Ar-Condicionado"_s, u"TV"_s,          u"Aparelho de Som"_s, u"Computador"_s,
               u"Impressora"_s, u"Projetor"_s, u"Filtro"_s};
    return t;
}

TiposEModelos TiposEModelos::DoArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.exists())
        return Fixos();
    // A list of types and models is a few kilobytes; anything far larger is not one.
    constexpr qint64 Limite = 4 * 1024 * 1024;
    auto falha = [&](const QString &porque) {
        TiposEModelos t = Fixos();
        t.aviso = u"O arquivo \"Tipo_e_Modelos.json\" não pôde ser lido (%1); a lista padrão de tipos foi carregada."_s
                      .arg(porque);
        return t;
    };
    if (f.size() > Limite)
        return falha(u"arquivo grande demais"_s);
    if (!f.open(QIODevice::ReadOnly))
        return falha(f.errorString());
    // Written by hand beside the program, the file comes as UTF-8 or in the
    // Windows code page the original read it in; JSON itself is UTF-8 only.
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(LeitorTabular::decodificar(f.readAll()).toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError)
        return falha(erro.errorString());
    if (!doc.isArray())
        return falha(u"não é uma lista"_s);
    TiposEModelos t;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        if (!o.value(u"Tipo"_s).isString() || !o.value(u"modelo"_s).isString())
            continue;
        const QString tipo = o.value(u"Tipo"_s).toString().trimmed();
        const QString modelo = o.value(u"modelo"_s).toString().trimmed();
        if (tipo.isEmpty())
            continue;
        if (!t.tipos.contains(tipo))
            t.tipos << tipo;
        t.pares.append({tipo, modelo});
    }
    return t;
}

QStringList ListasDeVerificacao::Itens(const QString &tipo, const QString &modelo)
{
    QSqlQuery q = m_session.exec(u"SELECT DESCRICAO FROM T_CHLIST WHERE %1 ORDER BY AUTOCOD"_s.arg(DoPar(m_session)),
                                 {ChaveDaLista(tipo), ChaveDaLista(modelo)});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void ListasDeVerificacao::Salvar(const QString &tipo, const QString &modelo, const QStringList &itens, const QDate &hoje)
{
    Transaction tx(m_session);
    const QString t = ChaveDaLista(tipo);
    const QString m = ChaveDaLista(modelo);
    m_session.command(u"DELETE FROM T_CHLIST WHERE %1"_s.arg(DoPar(m_session)), {t, m});
    for (const QString &i : itens)
        m_session.command(u"INSERT INTO T_CHLIST (TIPO, MODELO, DATACADASTRO, DESCRICAO) VALUES (?, ?, ?, ?)"_s,
                          {t, m, sql::data(hoje), i});
    tx.commit();
}

} // namespace vx::registers
