#pragma once

#include "core/entities/TT_AUTOMOVEL.h"
#include "core/entities/TT_EQUIPAMENTO.h"
#include "core/entities/TT_IMOVEL.h"
#include "core/entities/TT_MARCA.h"
#include "core/entities/TT_MODELO.h"
#include "core/entities/TT_TIPOEQUIPAMENTO.h"

#include <QImage>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace vx {

class Session;

// A grid of text cells as the register screens keep picked items: row 0 is
// the header, columns 0 and 1 a key and a description.
using TGradeDeTexto = QList<QStringList>;

// The small lookups and record posts that the register and service screens
// share. Values always go in as bound parameters; table and column names only
// come from the entity metadata or the caller's own code, and are checked.
class TConsultasDeCadastro
{
public:
    explicit TConsultasDeCadastro(Session &conexao) : m_conexao(conexao) {}

    // Find by description: the last matching row, or an empty object (key 0).
    std::unique_ptr<TT_MARCA> GetMarca(const QString &descricao);
    std::unique_ptr<TT_MODELO> GetModelo(const QString &descricao);
    std::unique_ptr<TT_TIPOEQUIPAMENTO> GetTipoDeEquipamento(const QString &descricao);

    void putAUTOMOVEL(TT_AUTOMOVEL &e);
    void postAutomovel(TT_AUTOMOVEL &e);
    void putEquipamento(TT_EQUIPAMENTO &e);
    void postEquipamento(TT_EQUIPAMENTO &e);
    void putImovel(TT_IMOVEL &e);
    void postImovel(TT_IMOVEL &e);

    // Re-run a screen's prepared query with integer values by position.
    static void carregarComboModelo(QSqlQuery &q, int marca);
    static void carregarComboEquipamento(QSqlQuery &q, int marca, int modelo);
    static void execQueryFormCadastro(QSqlQuery &q, int chave);
    static void execQueryForm(QSqlQuery &q, int primeiro, int segundo);

    // The work site's name; empty when none (on the connection given).
    static QString GetObra(Session &conexao, const QString &codigo);

    static void carregarGridString(TGradeDeTexto &grade, const QSqlQuery &q);
    static void deletarGridString(TGradeDeTexto &grade, const QString &chave);

    // A table, view, index or trigger of that name exists.
    bool ExisteTrigger(const QString &nome);
    // Blank is false; otherwise a valid "dd/mm/yyyy" date.
    static bool ValidaData(const QString &texto);

    // The returned column of the first row whose key column equals the value;
    // empty (after the box "Código não cadastrado!") when none.
    QString ChecaLink(const QString &tabela, const QVariant &valor, const QString &coluna, const QString &colunaChave);
    // The objects of a JSON array, one map per row; empty text gives none.
    static QList<QVariantMap> JsonToDataset(const QString &json);

    // The product search of the order-taking devices for the logged company:
    // a text without letters is a code (under seven characters) or a
    // barcode; with letters (or a previous text with letters) a description
    // search: two leading blanks search the brand, one leading blank any part
    // of the description, otherwise its start (a blank text: the previous
    // one's start). Empty when the search cannot run (the original's "N").
    std::optional<QSqlQuery> ConsultaItensMobile(int empresa, const QString &busca, const QString &buscaAnterior);
    // Open order tabs with at least one item: customer, item count, total.
    QSqlQuery GetComandasEmAberto(int empresa, const QString &numero = {});
    // The items of an order tab that are not cancelled.
    QSqlQuery GetItensComanda(int comanda, int empresa);
    // A picture stored in a blob field; a null image for a null field.
    static QImage RefreshImage(const QVariant &campo);

    // Record lookups of the service screens.
    int recuperarCdEmpresaDoItem(int cdItem);
    QString recuperarCdEmpresaDoCliente(int cdCli, int &cdemp);
    static QString recuperarDescricaoDoObjeto(QSqlQuery &qExec, int Param);
    // The key the connection generated last (read right after an insert).
    int recuperarPrimaryKey();

private:
    Session &m_conexao;
};

} // namespace vx
