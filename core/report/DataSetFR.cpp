/*
 * Keeps a table in memory that is filled row by row and read back by field name. Append() opens a
 * pending row in m_linha, Set() converts values into it, and Post() adds it to m_fonte, where
 * Valor() finds it; Get() sees only the pending row.
 */
#include "core/report/DataSetFR.h"

#include "core/util/Error.h"

#include <QDateTime>

namespace vx::report {

using namespace Qt::StringLiterals;

namespace {

QVariant converter(TTipoCampoFR tipo, const QVariant &valor)
{
    // Null stays null; without this a missing number would turn into 0 and a missing text into an
    // empty one.
    if (valor.isNull())
        return {};
    switch (tipo) {
    case TTipoCampoFR::ftString: return valor.toString();
    case TTipoCampoFR::ftFloat: return valor.toDouble();
    case TTipoCampoFR::ftInteger: return valor.toInt();
    case TTipoCampoFR::ftBoolean: return valor.toBool();
    case TTipoCampoFR::ftDateTime: return valor.toDateTime();
    case TTipoCampoFR::ftBlob:
    case TTipoCampoFR::ftGraphic:
        return valor.typeId() == QMetaType::QByteArray ? valor : QVariant(valor.toString().toUtf8());
    }
    return valor;
}

} // namespace

void TDataSetFR::DefinirCampos(QList<TCampoFR> campos)
{
    // The posted rows follow the order of the old fields, so they go before the definitions
    // change.
    Fechar();
    m_campos = std::move(campos);
}

const TCampoFR *TDataSetFR::Campo(const QString &nome) const
{
    const qsizetype i = indice(nome);
    return i < 0 ? nullptr : &m_campos[i];
}

qsizetype TDataSetFR::indice(const QString &campo) const
{
    for (qsizetype i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].Nome.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TDataSetFR::Fechar()
{
    m_fonte.reset();
    m_linha.reset();
}

void TDataSetFR::Recriar()
{
    QStringList nomes;
    for (const TCampoFR &c : m_campos)
        nomes << c.Nome;
    // A new table rather than an emptied one: a source handed out earlier by Fonte() keeps its
    // rows.
    m_fonte = std::make_shared<TableDataSource>(nomes);
    m_linha.reset();
}

void TDataSetFR::Append()
{
    if (!m_fonte)
        Recriar();
    // One null for each field. A pending row that was not posted is replaced.
    m_linha = QVariantList(m_campos.size());
}

void TDataSetFR::Set(const QString &campo, const QVariant &valor)
{
    const qsizetype i = indice(campo);
    // Field names are the layouts' contract: a wrong one is a programming error.
    if (i < 0 || !m_linha)
        throw vx::Error(u"Campo %1 inexistente no conjunto de dados %2."_s.arg(campo, m_userName));
    (*m_linha)[i] = converter(m_campos[i].Tipo, valor);
}

QVariant TDataSetFR::Get(const QString &campo) const
{
    const qsizetype i = indice(campo);
    return i < 0 || !m_linha ? QVariant() : m_linha->at(i);
}

void TDataSetFR::Post()
{
    if (!m_linha)
        return;
    // A pending row implies a table: Append() creates it, and Fechar() drops both.
    m_fonte->addRow(*m_linha);
    m_linha.reset();
}

void TDataSetFR::Cancel()
{
    m_linha.reset();
}

QVariant TDataSetFR::Valor(const QString &campo, int linha) const
{
    if (!m_fonte || linha < 0 || linha >= m_fonte->rowCount() || indice(campo) < 0)
        return {};
    return m_fonte->value(linha, campo);
}

} // namespace vx::report
