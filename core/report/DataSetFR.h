#pragma once

#include "core/report/DataSource.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace vx::report {

// Field types of the template datasets.
enum class TTipoCampoFR : std::uint8_t { ftString, ftFloat, ftInteger, ftBoolean, ftDateTime, ftBlob, ftGraphic };

// One field definition: name, type and the size a layout may count on. The
// size is a width hint only: texts are kept whole (a fiscal text cut at 60
// or 6900 characters would print a different document).
struct TCampoFR
{
    QString Nome;
    TTipoCampoFR Tipo = TTipoCampoFR::ftString;
    int Tamanho = 0;
};

// An in-memory dataset published to the built-in layouts under a fixed user
// name. A load recreates it empty, appends rows field by field and posts
// them; the rows are then a report data source (field names without regard
// to letter case). A field the loader does not set stays null.
class TDataSetFR
{
public:
    explicit TDataSetFR(QString userName) : m_userName(std::move(userName)) {}

    const QString &UserName() const { return m_userName; }
    // New definitions close the dataset (its rows are gone).
    void DefinirCampos(QList<TCampoFR> campos);
    const QList<TCampoFR> &Campos() const { return m_campos; }
    const TCampoFR *Campo(const QString &nome) const;

    bool Ativo() const { return m_fonte != nullptr; }
    void Fechar();
    // Closes and creates it empty.
    void Recriar();

    // The row being appended: values converted to the field's type.
    void Append();
    void Set(const QString &campo, const QVariant &valor);
    QVariant Get(const QString &campo) const;
    void Post();
    void Cancel();

    int RecordCount() const { return m_fonte ? m_fonte->rowCount() : 0; }
    // A field of a posted row; null when the row or the value is absent.
    QVariant Valor(const QString &campo, int linha = 0) const;
    QString Texto(const QString &campo, int linha = 0) const { return Valor(campo, linha).toString(); }
    double Numero(const QString &campo, int linha = 0) const { return Valor(campo, linha).toDouble(); }
    std::shared_ptr<TableDataSource> Fonte() const { return m_fonte; }

private:
    qsizetype indice(const QString &campo) const;

    QString m_userName;
    QList<TCampoFR> m_campos;
    std::shared_ptr<TableDataSource> m_fonte;
    std::optional<QVariantList> m_linha;
};

} // namespace vx::report
