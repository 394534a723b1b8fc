/*
 * Loads, saves and deletes the rows of T_EQUIP, one piece of equipment at a time, and lists those
 * of a customer. Two fixed column lists drive both directions: Carregar builds its SELECT from
 * them and Salvar builds its INSERT or UPDATE, so a column added to a list is read and written
 * with no other change here. Values travel in hashes keyed by column name, and a date missing from
 * its hash means none. Excluir looks for references in other tables before it deletes.
 */
#include "registers/service/EquipamentosDoCliente.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "registers/service/CadastroDeServicos.h"
#include "core/db/ValoresSql.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::registers {

// These names go straight into the SQL text, so they must stay fixed literals that match real
// columns of T_EQUIP.
const QStringList &EquipamentosDoCliente::ColunasDeTexto()
{
    static const QStringList c{u"DESCEQUIP"_s,       u"CODIGO_FAB"_s,  u"NUMERO_SERIAL"_s,    u"ACESSORIO"_s,
                               u"PERIODO_FILTRO"_s,  u"PERIODO_HIGIENE"_s, u"OBSERVACAO"_s,   u"ENDERECO_INST"_s,
                               u"NUMERO_INST"_s,     u"COMPLEMENTO_INST"_s, u"BAIRRO_INST"_s, u"CEP_INST"_s,
                               u"ZONA_INST"_s,       u"PONTO_REFERENCA_INST"_s, u"CIDADE_INST"_s, u"UF_INST"_s,
                               u"LOCAL_INSTALADO"_s, u"DDDEQUIP"_s,    u"FONEEQUIP"_s};
    return c;
}

const QStringList &EquipamentosDoCliente::ColunasDeData()
{
    static const QStringList c{u"DATA_INSTALA"_s, u"FILTRO_ATUAL"_s, u"PROX_FILTRO"_s,
                               u"HIGIENE_ATUAL"_s, u"PROX_HIGIENE"_s, u"PREV_TROCA"_s};
    return c;
}

QList<LinhaDeEquipamento> EquipamentosDoCliente::Lista(int cdcli)
{
    QSqlQuery q = m_session.exec(
        u"SELECT AUTOCOD, DESCEQUIP, CODIGO_FAB, NUMERO_SERIAL FROM T_EQUIP WHERE ID_CLIENTE = ? ORDER BY AUTOCOD"_s,
        {cdcli});
    QList<LinhaDeEquipamento> out;
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                    q.value(3).toString().trimmed()});
    return out;
}

std::optional<EquipamentoDoCliente> EquipamentosDoCliente::Carregar(int autocod)
{
    // Text columns come first, then dates, and the two loops below must read them in that same
    // order. With three leading columns, the 19 texts take positions 3 to 21 and the 6 dates 22 to
    // 27.
    const QStringList colunas = ColunasDeTexto() + ColunasDeData();
    QSqlQuery q = m_session.exec(
        u"SELECT AUTOCOD, ID_CLIENTE, EMPCLI, %1 FROM T_EQUIP WHERE AUTOCOD = ?"_s.arg(colunas.join(u", "_s)), {autocod});
    if (!q.next())
        return std::nullopt;
    EquipamentoDoCliente e;
    e.autocod = q.value(0).toInt();
    e.idCliente = q.value(1).toInt();
    e.empcli = q.value(2).toInt();
    int i = 3;
    for (const QString &c : ColunasDeTexto())
        e.textos.insert(c, q.value(i++).toString().trimmed());
    for (const QString &c : ColunasDeData()) {
        const QDate d = sql::lerMomento(q.value(i++)).date();
        // A stored zero date is no date.
        if (d.isValid() && d != QDate(1899, 12, 30))
            e.datas.insert(c, d);
    }
    return e;
}

int EquipamentosDoCliente::Salvar(EquipamentoDoCliente &e, const QString &hostname, const QString &usuario)
{
    // The stripped CEP is also put back into the caller's object: "01310-100" becomes "01310100"
    // in both places.
    QString cep = e.texto(u"CEP_INST"_s);
    cep.remove(QRegularExpression(u"\\D"_s));
    e.textos.insert(u"CEP_INST"_s, cep);
    QStringList colunas{u"ID_CLIENTE"_s, u"EMPCLI"_s, u"HOSTNAME"_s, u"USUARIO"_s};
    QVariantList valores{e.idCliente, e.empcli, hostname.left(60), usuario};
    for (const QString &c : ColunasDeTexto()) {
        colunas << c;
        valores << e.texto(c);
    }
    // An invalid date leaves its column out of the statement altogether, so an insert gives that
    // column its database default.
    for (const QString &c : ColunasDeData())
        if (e.datas.value(c).isValid()) {
            colunas << c;
            valores << sql::data(e.datas.value(c));
        }
    // A key whose row no longer exists falls through to the insert, and the piece then gets a new
    // key.
    if (e.autocod > 0 && m_session.scalar(u"SELECT 1 FROM T_EQUIP WHERE AUTOCOD = ?"_s, {e.autocod}).isValid()) {
        QStringList sets;
        for (const QString &c : colunas)
            sets << c + u" = ?"_s;
        // The key is appended last because its placeholder follows those of the SET list.
        m_session.command(u"UPDATE T_EQUIP SET %1 WHERE AUTOCOD = ?"_s.arg(sets.join(u", "_s)),
                          valores + QVariantList{e.autocod});
    } else {
        QStringList marcas;
        for (qsizetype k = 0; k < colunas.size(); ++k)
            marcas << u"?"_s;
        // Storing the key in the caller's object makes a second Salvar of the same object an
        // update instead of another insert.
        e.autocod = m_session
                        .scalar(u"INSERT INTO T_EQUIP (%1) VALUES (%2) RETURNING AUTOCOD"_s.arg(colunas.join(u", "_s),
                                                                                               marcas.join(u", "_s)),
                                valores)
                        .toInt();
    }
    return e.autocod;
}

void EquipamentosDoCliente::Excluir(int autocod)
{
    if (autocod <= 0)
        return;
    const QString usos[] = {u"SELECT 1 FROM t_os WHERE cdEquip = ?"_s, u"SELECT 1 FROM t_equipCli WHERE cdEquip = ?"_s,
                            u"SELECT 1 FROM t_reclaCli WHERE cdEquip = ?"_s,
                            u"SELECT 1 FROM T_LIGCLI WHERE CDEQUIP = ?"_s,
                            u"SELECT 1 FROM T_ROTATECIT WHERE EQUIPAMENTO = ?"_s};
    // The lookups and the delete share one transaction, and the first row found throws before the
    // delete is reached. Each query takes the equipment key as its single parameter, so a new
    // referencing table needs just one more entry in the array.
    Transaction tx(m_session);
    for (const QString &sql : usos)
        if (m_session.scalar(sql, {autocod}).isValid())
            throw Error(MensagemDeRegistroEmUso());
    m_session.command(u"DELETE FROM T_EQUIP WHERE AUTOCOD = ?"_s, {autocod});
    tx.commit();
}

} // namespace vx::registers
