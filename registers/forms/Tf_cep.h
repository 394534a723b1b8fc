#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/BuscaDeCep.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Busca de CEP": postal codes of T_CEP by parts of the street, district
// and city. "Fechar" and "Copiar" both hand the current row back through
// cep, ende, bairro and cidade (empty: nothing chosen). The grid grows a
// page at a time ("Mais...").
class Tf_cep final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_cep(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_cep() override;

    static constexpr int LinhasPorPagina = 200;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    QPushButton *btBuscar = nullptr, *btMais = nullptr, *btFechar = nullptr, *btCopiar = nullptr;
    QTableWidget *grade = nullptr;

    QString cep, ende, bairro, cidade;

    void Buscar();
    void Mais();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void devolver();
    void acrescentar(const QList<CepEncontrado> &linhas);

    shell::IContextoDoMenu &m_contexto;
    FiltroDeCep m_filtro;
    int m_pagina = 0;
};

} // namespace vx::registers
