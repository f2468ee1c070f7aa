"use strict";

const progress = document.getElementById("progress");
const result = document.getElementById("result");

document.getElementById("upload").addEventListener("click", () => {
  const file = document.getElementById("file").files[0];
  if (!file) return alert("no files need upload");

  const form = new FormData();
  form.append("file", file);
  form.append("filename", file.name);

  const request = new XMLHttpRequest();
  request.upload.addEventListener("progress", (event) => {
    if (event.lengthComputable) progress.textContent = (100 * event.loaded / event.total).toFixed(2) + "%";
  });
  request.addEventListener("loadend", () => {
    if (request.status === 200) progress.textContent = "100%";
    result.textContent = request.status === 0 ? "The app did not answer." : request.responseText;
  });
  request.open("POST", "/upload");
  request.send(form);
});
