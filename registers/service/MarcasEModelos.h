#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::registers {

struct MarcaDeEquipamento
{
    int autocod = 0; // 0: not stored
    QString descMarca;
};

struct ModeloDeEquipamento
{
    int autocod = 0;
    int cdMarca = 0;
    QString descModelo;
};

// The brands and models of equipment. A brand is found by its description,
// a model by its brand and description, whatever the case of their letters;
// saving one that has no key creates it.
class MarcasEModelos
{
public:
    explicit MarcasEModelos(Session &session) : m_session(session) {}

    QList<MarcaDeEquipamento> Marcas();
    // The brand with this trimmed description in any letters (the one stored
    // exactly so first, else the oldest), or a blank one (always for an
    // empty text).
    MarcaDeEquipamento GetMarca(const QString &descricao);
    MarcaDeEquipamento Marca(int autocod);
    // Inserts (no key) or updates; returns the key.
    int SalvarMarca(MarcaDeEquipamento &marca);
    // Refused with "Erro ao excluir a marca!" while models, equipment or
    // complaints name it.
    void ExcluirMarca(int autocod);

    // The model of any brand with this trimmed description (the one stored
    // exactly so first, else the oldest), or a blank one (always for an
    // empty text).
    ModeloDeEquipamento GetModelo(const QString &descricao);
    // The brand's model with this trimmed description, or a blank one.
    ModeloDeEquipamento GetModelo(const QString &descricao, int cdMarca);
    ModeloDeEquipamento Modelo(int autocod);
    // Refuses an empty description and a missing brand. The model is the
    // brand's one of that description: updated when it exists, else inserted.
    int SalvarModelo(ModeloDeEquipamento &modelo, const QString &textoDaMarca);
    // Refused while equipment or complaints name it.
    void ExcluirModelo(int autocod);

private:
    Session &m_session;
};

// The (type, model) pairs the check-list register offers.
struct TiposEModelos
{
    QStringList tipos;
    QList<std::pair<QString, QString>> pares;
    QString aviso; // why the file could not be used; empty when it was, or when there is none

    QStringList ModelosDo(const QString &tipo) const;
    // The types offered when "Tipo_e_Modelos.json" is absent or unreadable.
    static TiposEModelos Fixos();
    // Reads the JSON array of {"Tipo", "modelo"} objects; elements without
    // both texts are skipped. An unreadable file gives the fixed list with
    // the reason in `aviso`.
    static TiposEModelos DoArquivo(const QString &caminho);
};

// The accessory check lists: one list of items per equipment type and model.
class ListasDeVerificacao
{
public:
    explicit ListasDeVerificacao(Session &session) : m_session(session) {}

    QStringList Itens(const QString &tipo, const QString &modelo);
    // Replaces the stored list of the type and model, in one transaction.
    void Salvar(const QString &tipo, const QString &modelo, const QStringList &itens, const QDate &hoje);

private:
    Session &m_session;
};

} // namespace vx::registers
