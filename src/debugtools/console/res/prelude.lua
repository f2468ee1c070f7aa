function printList(list)
  for index, element in ipairs(list) do print(index, element) end
end

function findInList(list, name)
  for _, element in ipairs(list) do
    if element.name == name then return element end
  end
  return nil
end

local function activeObjects()
  local objects = {}
  for index, transform in ipairs(Object.FindObjectsOfType(Transform)) do objects[index] = transform.gameObject end
  return objects
end

function all()
  local objects = activeObjects()
  printList(objects)
  return objects
end

function find(name)
  return findInList(activeObjects(), name)
end

function help()
  print("all : prints and returns every active object")
  print("find(name) : the first active object of that name")
  print("printList(list) : prints each element with its index")
  print("findInList(list) : the first element that has the name given as second argument")
end
